import type { LayoutVariant, RegionConfig, ScreenDefinition, SlotConfig } from '@mfe/interface';
import { render } from '@testing-library/react';
import type { ReactNode } from 'react';
import { layoutOf, sharedSlotProps, ShellHarness } from '../../testing/layoutTestHarness';
import { matchScreenForUrl } from '../matching/matchScreenForUrl';
import { ShellLayoutRenderer } from '../renderer/ShellLayoutRenderer';
import { registerWebSlot } from '../slots/slotRegistry';
import type { ShellSlotContextProps, WebSlotProps } from '../slots/webSlotProps';

/** Test support: a child slot that shows its `label` and the placement it was given. */
function LabelSlot({ config, placement }: WebSlotProps) {
  return <span data-testid={`label-${String(config.label)}`} data-placement={placement}>{String(config.label)}</span>;
}
registerWebSlot('test-label', 'default', LabelSlot);

/** A "test-label" child slot, with extra `props` (a `sectionId`, an `areaId`). */
export function labelSlot(label: string, props: Record<string, unknown> = {}): SlotConfig {
  return { component: 'test-label', variant: 'default', props: { label, ...props } };
}

/** A visible region holding the slots. */
export function regionOf(...slots: SlotConfig[]): RegionConfig {
  return { visible: true, slots };
}

export interface SlotLayoutOptions {
  shared?: Partial<ShellSlotContextProps>;
  /** The screens; the one matching `path` becomes the matched screen. */
  screens?: ScreenDefinition[];
  path?: string;
  outlet?: ReactNode;
}

/** Renders the whole station chrome around the regions, as the screen host would. */
export function renderSlotLayout(regions: Partial<LayoutVariant>, options: SlotLayoutOptions = {}) {
  const { screens = [], path = '/', outlet = null } = options;
  const shared = sharedSlotProps({ screens, matchedScreen: matchScreenForUrl(screens, path), ...options.shared });
  const layout = layoutOf(regions);
  const tree = () => (
    <ShellHarness layout={layout} path={path}>
      <ShellLayoutRenderer {...shared} outlet={outlet} />
    </ShellHarness>
  );
  const view = render(tree());
  // Draws the same layout again, as a location change would.
  return { ...view, rerenderLayout: () => view.rerender(tree()) };
}
