/** One reading of the station's position. */
export interface GeoPosition {
  lat: number;
  lng: number;
  /** Radius of uncertainty, in metres, when the source reports one. */
  accuracyM?: number;
  /** When the reading was taken, epoch milliseconds. */
  ts: number;
}

export type GeoAccuracy = 'low' | 'balanced' | 'high';

export type GeoErrorCode = 'denied' | 'unavailable' | 'timeout' | 'error';

export interface GeoError extends Error {
  code: GeoErrorCode;
}

/** A tracking session's first fix less precise than this (metres) is discarded. */
export const DEFAULT_MAX_INITIAL_ACCURACY_M = 200;

/** A second fix implying a higher speed (km/h) from the first discards the first. */
export const DEFAULT_MAX_INITIAL_JUMP_KMH = 300;

/** After this long since the session started (ms), a poor first fix is accepted anyway. */
export const MAX_INITIAL_FIX_WAIT_MS = 30000;

/** The capability kind a host registers its geolocation under. */
export const GEOLOCATION_CAPABILITY_KIND = 'geolocation';

export interface GeoTrackingOptions {
  accuracy?: GeoAccuracy;
  distanceIntervalM?: number;
  maxInitialAccuracyM?: number;
  maxInitialJumpKmh?: number;
}

/** What a host's geolocation capability offers; this shell has none. */
export interface GeolocationCapability {
  requestPermission(): Promise<boolean>;
  getCurrentPosition(options?: { accuracy?: GeoAccuracy; timeoutMs?: number }): Promise<GeoPosition>;
  watchPosition(callback: (position: GeoPosition) => void, options?: { distanceIntervalM?: number; accuracy?: GeoAccuracy }): () => void;
  startTracking(sessionId: string, options?: GeoTrackingOptions): Promise<void>;
  stopTracking(sessionId: string): Promise<void>;
  getTrack(sessionId: string): Promise<GeoPosition[]>;
  clearTrack(sessionId: string): Promise<void>;
}

/** Mean Earth radius, metres. */
const EARTH_RADIUS_M = 6371008.8;

const toRadians = (degrees: number) => (degrees * Math.PI) / 180;

/** Great-circle (haversine) distance between two points, in metres. */
export function geoDistanceM(a: { lat: number; lng: number }, b: { lat: number; lng: number }): number {
  const phiA = toRadians(a.lat);
  const phiB = toRadians(b.lat);
  const halfDeltaPhi = toRadians(b.lat - a.lat) / 2;
  const halfDeltaLambda = toRadians(b.lng - a.lng) / 2;
  const h = Math.sin(halfDeltaPhi) ** 2 + Math.cos(phiA) * Math.cos(phiB) * Math.sin(halfDeltaLambda) ** 2;
  return 2 * EARTH_RADIUS_M * Math.asin(Math.min(1, Math.sqrt(h)));
}

/** The speed, in km/h, that going from `a` to `b` implies; infinite when `b` is not later than `a`. */
export function impliedSpeedKmh(a: GeoPosition, b: GeoPosition): number {
  const hours = (b.ts - a.ts) / 3_600_000;
  if (!(hours > 0)) return Number.POSITIVE_INFINITY;
  return geoDistanceM(a, b) / 1000 / hours;
}

const GEO_ERROR_CODES: ReadonlySet<unknown> = new Set<GeoErrorCode>(['denied', 'unavailable', 'timeout', 'error']);

/** An error object carrying one of the geolocation failure codes. */
export function isGeoError(error: unknown): error is GeoError {
  return typeof error === 'object' && error !== null && GEO_ERROR_CODES.has((error as { code?: unknown }).code);
}
