import type { FeatureModuleRegistrationContext, SlotRenderer } from '@mfe/interface';
import { SchemaSlot } from '../slot-kinds/SchemaSlot';

/** The page's slot renderers by "{component}::{variant}". */
const renderers = new Map<string, SlotRenderer>();
const listeners = new Set<() => void>();
let version = 0;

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
  renderers.set(slotKey(component, variant), renderer);
  version += 1;
  for (const listener of [...listeners]) listener();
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
export function subscribeWebSlots(listener: () => void): () => void {
  listeners.add(listener);
  return () => {
    listeners.delete(listener);
  };
}

/** A number that changes with every registration, for re-rendering on late registrations. */
export function webSlotsVersion(): number {
  return version;
}

/** What a library micro-frontend's `register` receives: `slots.register` is `registerWebSlot`. */
export const webSlotRegistrationContext: FeatureModuleRegistrationContext = Object.freeze({
  slots: Object.freeze({ register: registerWebSlot }),
});
