import type { SlotConfig } from '@mfe/interface';
import { useContext, type ReactNode } from 'react';
import { resolveWebSlot } from './slotRegistry';
import { renderableSlots, slotOwnProps, slotVariant } from './slotConfigEntry';
import { SlotErrorBoundary } from './SlotErrorBoundary';
import { SlotOutletContext } from './slotOutletContext';
import type { WebSlotProps } from './webSlotProps';

/** The component name of the slot that shows the screen's outlet. */
export const MFE_CONTAINER = 'mfe-container';

/** One slot drawn by its registered renderer (or the schema slot), with its own `config` and `slot`. */
export function SlotElement({ props, slot, outlet }: { props: WebSlotProps; slot: SlotConfig; outlet: ReactNode }) {
  const variant = slotVariant(slot);
  const Renderer = resolveWebSlot(slot.component, variant);
  return (
    <Renderer {...props} config={slotOwnProps(slot)} slot={slot}>
      {slot.component === MFE_CONTAINER ? outlet : undefined}
    </Renderer>
  );
}

function ChildSlot({ props, slot }: { props: WebSlotProps; slot: SlotConfig }) {
  const outlet = useContext(SlotOutletContext);
  return <SlotElement props={props} slot={slot} outlet={outlet} />;
}

/**
 * Renders a container slot's children, each inside its own error boundary labelled
 * "{component}::{variant}"; nothing for an empty or absent list. Keys are
 * "{prefix}-{component}-{variant}-{index}".
 *
 * @example
 * function Stack(props: WebSlotProps) {
 *   return <div>{renderSlotConfigs(props, props.slot.children, 'stack')}</div>;
 * }
 */
export function renderSlotConfigs(props: WebSlotProps, slots: unknown, prefix: string): ReactNode {
  const entries = renderableSlots(slots, `filhos de '${prefix}'`);
  if (entries.length === 0) return null;
  return entries.map(({ slot, index }) => {
    const label = `${slot.component}::${slotVariant(slot)}`;
    return (
      <SlotErrorBoundary key={`${prefix}-${slot.component}-${slotVariant(slot)}-${index}`} label={label} resetKey={slot}>
        <ChildSlot props={props} slot={slot} />
      </SlotErrorBoundary>
    );
  });
}
