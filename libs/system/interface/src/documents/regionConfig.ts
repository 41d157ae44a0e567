import type { RegionConfig, RegionPosition, ScreenRegionOverride } from '../layoutDocument';
import { isDocumentObject } from './ownMembers';

const REGION_POSITIONS: readonly string[] = ['top', 'bottom', 'left', 'right', 'center'];

/** Whether the value is one of "top", "bottom", "left", "right", "center". */
export function isRegionPosition(value: unknown): value is RegionPosition {
  return typeof value === 'string' && REGION_POSITIONS.includes(value);
}

/** A region's declared position: a valid one, an invalid declaration as text, or neither. */
export interface RegionPositionReading {
  position?: RegionPosition;
  invalid?: string;
}

function asText(value: unknown): string {
  if (typeof value === 'string') return value;
  return JSON.stringify(value) ?? String(value);
}

/** Reads `props.position` (when not null), else the region's own `position`. */
export function readRegionPosition(region: Partial<RegionConfig> | null | undefined): RegionPositionReading {
  if (!isDocumentObject(region)) return {};
  const fromProps = isDocumentObject(region.props) ? region.props.position : undefined;
  const declared: unknown = fromProps !== undefined && fromProps !== null ? fromProps : region.position;
  if (declared === undefined || declared === null) return {};
  return isRegionPosition(declared) ? { position: declared } : { invalid: asText(declared) };
}

/**
 * A screen's override merged over the layout's region: `visible`, `slots`, `width`, `collapsible`
 * and `position` from the override when it has them; `props` overlaid one level deep (a `style`
 * in the override replaces the base's whole). Nothing when both are absent.
 *
 * @example
 * mergeRegionConfig({ visible: true, slots: [x] }, { props: { sticky: true } }); // visible true, slots [x]
 */
export function mergeRegionConfig(
  base: Partial<RegionConfig> | null | undefined,
  override: ScreenRegionOverride | null | undefined,
): RegionConfig | undefined {
  // A non-object region in a document counts as absent rather than breaking the page.
  const from = isDocumentObject(base) ? base : undefined;
  const over = isDocumentObject(override) ? override : undefined;
  if (!from && !over) return undefined;
  const merged: RegionConfig = {
    visible: over?.visible ?? from?.visible ?? false,
    slots: over?.slots ?? from?.slots ?? [],
    props: {
      ...(isDocumentObject(from?.props) ? from.props : {}),
      ...(isDocumentObject(over?.props) ? over.props : {}),
    },
  };
  const width = over?.width ?? from?.width;
  if (width !== undefined) merged.width = width;
  const collapsible = over?.collapsible ?? from?.collapsible;
  if (collapsible !== undefined) merged.collapsible = collapsible;
  const position = over?.position ?? from?.position;
  if (position !== undefined) merged.position = position;
  return merged;
}
