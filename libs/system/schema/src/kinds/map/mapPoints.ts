import { isPlainObject } from '@mfe/interface';
import { quoteJson } from '../../diagnostics/quoteJson';
import type { SchemaContext } from '../../model/schemaTypes';
import { resolveBool, resolveNumber, resolveParams } from '../../resolve/derivedResolvers';
import { resolveValue } from '../../resolve/resolveValue';

/** A point as the map draws it: coordinates and whatever else the document gave it, resolved. */
export type MapPoint = Record<string, unknown> & { lat: number; lng: number };

const describeNumber = (label: string) => (value: unknown) => `nó 'map' com '${label}' inválido (esperado number, veio ${JSON.stringify(value)}).`;

/** A number the map needs (`zoom`, `center.lat`, …); the label names it in the error. */
export function mapNumber(raw: unknown, ctx: SchemaContext, label: string): number | undefined {
  return resolveNumber(raw, ctx, describeNumber(label));
}

/** Literal points: each entry a record; coordinates read as numbers, other keys resolved; points without both coordinates left out. */
export function readMapPoints(list: unknown, ctx: SchemaContext, label: string): MapPoint[] {
  if (!Array.isArray(list)) return [];
  const points: MapPoint[] = [];
  list.forEach((entry: unknown, index) => {
    if (!isPlainObject(entry)) {
      throw new Error(`nó 'map' com '${label}[${index}]' inválido (esperado { lat, lng, ... }, veio ${JSON.stringify(entry)}).`);
    }
    const point: Record<string, unknown> = {};
    for (const key of Object.keys(entry)) {
      point[key] = key === 'lat' || key === 'lng' ? mapNumber(entry[key], ctx, `${label}[${index}].${key}`) : resolveValue(entry[key], ctx);
    }
    if (typeof point.lat === 'number' && typeof point.lng === 'number') points.push(point as MapPoint);
  });
  return points;
}

/** The markers with, for each, the index of the source it came from (none for literal points). */
export interface MapMarkers {
  points: MapPoint[];
  sourceIndexes: Array<number | undefined>;
}

function isSourceEntry(entry: unknown): entry is Record<string, unknown> {
  return isPlainObject(entry) && Object.hasOwn(entry, 'source');
}

/**
 * `markers`: either all literal points, or all sources ({source, style?, draggable?}) whose points
 * take the source's defaults under their own keys. A list mixing both is refused.
 */
export function readMapMarkers(raw: unknown, ctx: SchemaContext): MapMarkers {
  const list = resolveValue(raw, ctx);
  if (!Array.isArray(list)) return { points: [], sourceIndexes: [] };
  const sources = list.filter(isSourceEntry).length;
  if (sources === 0) {
    const points = readMapPoints(list, ctx, 'markers');
    return { points, sourceIndexes: points.map(() => undefined) };
  }
  if (sources !== list.length) {
    throw new Error(
      `nó 'map' com 'markers' MISTO: ${sources} de ${list.length} entradas declaram 'source'. Ou a lista inteira é de PONTOS ({ lat, lng, ... }), ou é de FONTES ({ source, style? }) — nunca as duas.`,
    );
  }
  const markers: MapMarkers = { points: [], sourceIndexes: [] };
  (list as Array<Record<string, unknown>>).forEach((entry, index) => {
    if (Object.hasOwn(entry, 'lat')) {
      throw new Error(`nó 'map' com 'markers[${index}]' declarando 'source' E 'lat' ao mesmo tempo — uma entrada é uma FONTE ou é um PONTO, não os dois.`);
    }
    let defaults: Record<string, unknown> = {};
    if (Object.hasOwn(entry, 'style')) {
      const style = resolveValue(entry.style, ctx);
      if (!isPlainObject(style)) {
        throw new Error(`nó 'map' com 'markers[${index}].style' inválido (esperado objeto de campos default, veio ${JSON.stringify(style)}).`);
      }
      defaults = resolveParams(style, ctx);
    }
    const draggable = Object.hasOwn(entry, 'draggable') ? { draggable: resolveBool(entry.draggable, ctx) } : {};
    for (const point of readMapPoints(resolveValue(entry.source, ctx), ctx, `markers[${index}].source`)) {
      markers.points.push({ ...defaults, ...draggable, ...point });
      markers.sourceIndexes.push(index);
    }
  });
  return markers;
}

export interface MapLineStyle {
  color?: string;
  width?: number;
}

/** A line's style: `color` when it is text, `width` as a number. */
export function readMapLineStyle(raw: unknown, ctx: SchemaContext): MapLineStyle | undefined {
  const style = resolveValue(raw, ctx);
  if (!isPlainObject(style)) return undefined;
  const color = resolveValue(style.color, ctx);
  const width = mapNumber(style.width, ctx, 'polylineStyle.width');
  return { ...(typeof color === 'string' ? { color } : {}), ...(width !== undefined ? { width } : {}) };
}

export interface MapLine {
  points: MapPoint[];
  style: MapLineStyle | undefined;
}

/** `polylines`: lines from data sources; a source holding a list of lists is one line through all of them. */
export function readMapLines(raw: unknown, ctx: SchemaContext): MapLine[] | undefined {
  if (raw === undefined) return undefined;
  const list = resolveValue(raw, ctx);
  if (!Array.isArray(list)) {
    throw new Error(
      `nó 'map' com 'polylines' inválido (esperado LISTA de fontes [{ source, style? }], veio ${quoteJson(raw, 160)}). Para UM traçado só, use 'polyline' + 'polylineStyle'.`,
    );
  }
  const lines: MapLine[] = [];
  list.forEach((entry: unknown, index) => {
    if (!isPlainObject(entry)) return;
    const source = resolveValue(entry.source, ctx);
    if (!Array.isArray(source)) return;
    const flat = source.some(Array.isArray) ? source.flat(1) : source;
    const points = readMapPoints(flat, ctx, `polylines[${index}].source`);
    if (points.length > 0) lines.push({ points, style: readMapLineStyle(entry.style, ctx) });
  });
  return lines.length > 0 ? lines : undefined;
}
