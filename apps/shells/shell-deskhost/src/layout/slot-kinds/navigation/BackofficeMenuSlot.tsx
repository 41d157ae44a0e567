import { SchemaSlot } from '../../schema-engine/SchemaSlot';
import type { WebSlotProps } from '../../slots/webSlotProps';
import { backofficeMenuNodes } from './backofficeMenu';

/**
 * The back-office menu: its configuration checked and built into schema nodes once per object (a box of
 * sections, entry lists and group disclosures), drawn by the schema engine with this slot's
 * properties. The nodes resolve their own values when drawn.
 */
export function BackofficeMenuSlot(props: WebSlotProps) {
  const { config } = props;
  const nodes = backofficeMenuNodes(config);
  return <SchemaSlot {...props} config={{ nodes }} />;
}
