import type { FeatureModuleRegistrationContext, SlotRenderer } from '@mfe/interface';
import { createKeyedRegistry } from '@mfe/interface/keyed-registry';
import { SchemaSlot } from '../schema-engine/SchemaSlot';

/**
 * The page's slot renderers by "{component}::{variant}". A later registration replaces the pair,
 * so a library can override a shell slot.
 */
const renderers = createKeyedRegistry<SlotRenderer>('replace');

function slotKey(component: string, variant: string): string {
  return `${component}::${variant}`;
}

/**
 * Adds or replaces the renderer of a slot pair; a library micro-frontend may so replace a shell
 * slot. Screens already on display re-render with it.
 *
 * @example
 * registerWebSlot('nav-menu', 'bottom-tabs-fab', BottomTabsFab);
 */
export function registerWebSlot(component: string, variant: string, renderer: SlotRenderer): void {
  renderers.register(slotKey(component, variant), renderer);
}

/** The renderer of the pair, else the component's "default" renderer, else undefined. */
export function lookupWebSlot(component: string, variant: string): SlotRenderer | undefined {
  return renderers.get(slotKey(component, variant)) ?? renderers.get(slotKey(component, 'default'));
}

/** The registered renderer for the pair, else the schema slot. */
export function resolveWebSlot(component: string, variant: string): SlotRenderer {
  return lookupWebSlot(component, variant) ?? SchemaSlot;
}

/** Calls the listener after every registration; returns its remover. */
export const subscribeWebSlots: (listener: () => void) => () => void = renderers.subscribe;

/** A number that changes with every registration, for re-rendering on late registrations. */
export const webSlotsVersion: () => number = renderers.version;

/** What a library micro-frontend's `register` receives: `slots.register` is `registerWebSlot`. */
export const webSlotRegistrationContext: FeatureModuleRegistrationContext = Object.freeze({
  slots: Object.freeze({ register: registerWebSlot }),
});
