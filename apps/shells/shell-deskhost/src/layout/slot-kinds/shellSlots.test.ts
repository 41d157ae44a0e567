import { beforeAll, describe, expect, it } from 'vitest';
// The whole layout, as the paired runtime loads it: loading it must not register anything.
import '../index';
import { lookupWebSlot, resolveWebSlot } from '../slots/slotRegistry';
import { CompositeHeroSlot } from './CompositeHeroSlot';
import { DesktopChromeContainerSlot } from './DesktopChromeContainerSlot';
import { FeatureSlot } from './FeatureSlot';
import { MfeContainerSlot } from './MfeContainerSlot';
import { BottomTabsNavSlot } from './navigation/BottomTabsNavSlot';
import { AuthRedirectSlot } from './navigation/AuthRedirectSlot';
import { SchemaSlot } from '../schema-engine/SchemaSlot';
import { SplitSlot } from './SplitSlot';
import { StackSlot } from './StackSlot';
import { registerShellSlots } from './shellSlots';

describe('shell slot kinds before start-up', () => {
  it('are not registered by loading the layout', () => {
    expect(lookupWebSlot('feature-slot', 'default')).toBeUndefined();
    expect(resolveWebSlot('stack', 'vertical')).toBe(SchemaSlot);
  });
});

describe('shell slot kinds', () => {
  beforeAll(registerShellSlots);

  it.each([
    ['feature-slot', ['default', 'card', 'bare'], FeatureSlot],
    ['mfe-container', ['default', 'card', 'full-bleed'], MfeContainerSlot],
    ['split', ['two-column', 'responsive', 'hero'], SplitSlot],
    ['stack', ['vertical', 'default'], StackSlot],
    ['desktop-chrome-container', ['default', 'optional'], DesktopChromeContainerSlot],
    ['composite-hero', ['default', 'optional'], CompositeHeroSlot],
    ['nav-menu', ['bottom-tabs-fab'], BottomTabsNavSlot],
    ['auth-redirect', ['default'], AuthRedirectSlot],
  ])('are registered by the start-up call: %s', (component, variants, renderer) => {
    for (const variant of variants) expect(lookupWebSlot(component, variant), variant).toBe(renderer);
  });

  it('answer other variants through their "default" when they register one, else the schema slot takes them', () => {
    expect(resolveWebSlot('stack', 'horizontal')).toBe(StackSlot);
    expect(resolveWebSlot('feature-slot', 'floating')).toBe(FeatureSlot);
    expect(resolveWebSlot('split', 'three-column')).toBe(SchemaSlot);
  });
});
