/** A point on the map, in degrees. */
export interface MapLatLng {
  lat: number;
  lng: number;
}

/** How a map frames what it draws; "none" keeps the declared centre and zoom. */
export const MAP_FIT_MODES = ['none', 'polyline', 'markers', 'all'] as const;
export type MapFitMode = (typeof MAP_FIT_MODES)[number];

/** Screen pixels between the framed box and the map's edge. */
export const MAP_DEFAULT_FIT_PADDING = 24;

/** Zoom ceiling when framing, so one point (or several identical ones) still shows its neighbourhood. */
export const MAP_DEFAULT_FIT_MAX_ZOOM = 16;

/** A box around points, longitude first in each corner (the order map libraries take). */
export interface MapBounds {
  sw: [number, number];
  ne: [number, number];
}

/** What a map may frame: its markers and its lines. */
export interface MapFitSource {
  markers?: ReadonlyArray<unknown>;
  polyline?: ReadonlyArray<unknown>;
  polylines?: ReadonlyArray<{ points?: ReadonlyArray<unknown> } | null | undefined>;
}

const FIT_MODES: ReadonlySet<unknown> = new Set(MAP_FIT_MODES);

export function isMapFitMode(value: unknown): value is MapFitMode {
  return FIT_MODES.has(value);
}

/** A point whose latitude and longitude are both finite numbers. */
function isValidPoint(point: unknown): point is MapLatLng {
  if (typeof point !== 'object' || point === null) return false;
  const { lat, lng } = point as { lat?: unknown; lng?: unknown };
  return typeof lat === 'number' && Number.isFinite(lat) && typeof lng === 'number' && Number.isFinite(lng);
}

function validPoints(points: ReadonlyArray<unknown> | undefined, into: MapLatLng[]): void {
  if (!Array.isArray(points)) return;
  for (const point of points) if (isValidPoint(point)) into.push({ lat: point.lat, lng: point.lng });
}

/** The points a fit mode frames: the lines for "polyline", the markers for "markers", both for "all". */
export function collectMapFitPoints(fit: unknown, source: MapFitSource): MapLatLng[] {
  const points: MapLatLng[] = [];
  if (fit === 'polyline' || fit === 'all') {
    validPoints(source.polyline, points);
    if (Array.isArray(source.polylines)) for (const line of source.polylines) validPoints(line?.points, points);
  }
  if (fit === 'markers' || fit === 'all') validPoints(source.markers, points);
  return points;
}

/**
 * The smallest box holding the valid points; null when there is none. Longitude is not wrapped at
 * the antimeridian: a line across it gets a box around most of the globe.
 */
export function computeMapBounds(points: ReadonlyArray<unknown>): MapBounds | null {
  let found = false;
  let minLat = Infinity;
  let maxLat = -Infinity;
  let minLng = Infinity;
  let maxLng = -Infinity;
  for (const point of points) {
    if (!isValidPoint(point)) continue;
    found = true;
    minLat = Math.min(minLat, point.lat);
    maxLat = Math.max(maxLat, point.lat);
    minLng = Math.min(minLng, point.lng);
    maxLng = Math.max(maxLng, point.lng);
  }
  return found ? { sw: [minLng, minLat], ne: [maxLng, maxLat] } : null;
}

/** The middle of a box: a first centre before framing, or the centre for hosts that cannot frame. */
export function mapBoundsCenter(bounds: MapBounds): MapLatLng {
  return { lat: (bounds.sw[1] + bounds.ne[1]) / 2, lng: (bounds.sw[0] + bounds.ne[0]) / 2 };
}
