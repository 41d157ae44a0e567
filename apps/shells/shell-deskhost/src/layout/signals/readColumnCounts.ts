import { isDocumentObject } from '@mfe/interface';
import type { ColumnCounts } from './layoutSignals';

const BREAKPOINT_NAMES = ['sm', 'md', 'lg'] as const;

/**
 * The column counts a layout document declares (`{ sm, md, lg }`), keeping only finite numbers;
 * undefined when the value is not an object, so that every count keeps its default.
 */
export function readColumnCounts(value: unknown): Partial<ColumnCounts> | undefined {
  if (!isDocumentObject(value)) return undefined;
  const counts: Partial<ColumnCounts> = {};
  for (const name of BREAKPOINT_NAMES) {
    const count = value[name];
    if (typeof count === 'number' && Number.isFinite(count)) counts[name] = count;
  }
  return counts;
}
