import { useMemo } from 'react';
import { SchemaSlot } from '../../schema-engine/SchemaSlot';
import type { WebSlotProps } from '../../slots/webSlotProps';
import { buildBackofficeMenuNodes } from './backofficeMenu';

/**
 * The back-office menu: its configuration checked as given and built into schema nodes (a box of
 * sections, entry lists and group disclosures), drawn by the schema engine with this slot's
 * properties. The nodes resolve their own values when drawn.
 */
export function BackofficeMenuSlot(props: WebSlotProps) {
  const { config } = props;
  const nodes = useMemo(() => buildBackofficeMenuNodes(config), [config]);
  return <SchemaSlot {...props} config={{ nodes }} />;
}
