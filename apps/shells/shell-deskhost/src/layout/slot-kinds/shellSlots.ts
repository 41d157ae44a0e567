import type { SlotRenderer } from '@mfe/interface';
import { registerWebSlot } from '../slots/slotRegistry';
import { CompositeHeroSlot } from './CompositeHeroSlot';
import { DesktopChromeContainerSlot } from './DesktopChromeContainerSlot';
import { FeatureSlot } from './FeatureSlot';
import { FunctionalContextSlot, FunctionalFormSlot, UserBadgeSlot } from './functional';
import { MfeContainerSlot } from './MfeContainerSlot';
import { BackofficeMenuSlot } from './navigation/BackofficeMenuSlot';
import { BottomTabsNavSlot } from './navigation/BottomTabsNavSlot';
import { AuthRedirectSlot } from './navigation/AuthRedirectSlot';
import { SplitSlot } from './SplitSlot';
import { StackSlot } from './StackSlot';

/** A slot kind the shell brings along: its component, the variants it answers, its renderer. */
export interface ShellSlotKind {
  component: string;
  variants: readonly string[];
  renderer: SlotRenderer;
}

/** The slot kinds registered at start-up; a library may later replace any pair. */
export const SHELL_SLOT_KINDS: readonly ShellSlotKind[] = [
  { component: 'feature-slot', variants: ['default', 'card', 'bare'], renderer: FeatureSlot },
  { component: 'mfe-container', variants: ['default', 'card', 'full-bleed'], renderer: MfeContainerSlot },
  { component: 'split', variants: ['two-column', 'responsive', 'hero'], renderer: SplitSlot },
  { component: 'stack', variants: ['vertical', 'default'], renderer: StackSlot },
  { component: 'desktop-chrome-container', variants: ['default', 'optional'], renderer: DesktopChromeContainerSlot },
  { component: 'composite-hero', variants: ['default', 'optional'], renderer: CompositeHeroSlot },
  { component: 'nav-menu', variants: ['bottom-tabs-fab'], renderer: BottomTabsNavSlot },
  { component: 'auth-redirect', variants: ['default'], renderer: AuthRedirectSlot },
  { component: 'functional-context', variants: ['default'], renderer: FunctionalContextSlot },
  { component: 'functional-form', variants: ['default'], renderer: FunctionalFormSlot },
  { component: 'user-badge', variants: ['default'], renderer: UserBadgeSlot },
  { component: 'backoffice-menu', variants: ['default'], renderer: BackofficeMenuSlot },
];

/**
 * Registers every pair of the shell's own slot kinds; start-up calls it before anything renders.
 * The kinds live beside the registry rather than inside it: the container slots render their
 * children through the registry, so the registry cannot import them back.
 */
export function registerShellSlots(): void {
  for (const { component, variants, renderer } of SHELL_SLOT_KINDS) {
    for (const variant of variants) registerWebSlot(component, variant, renderer);
  }
}

