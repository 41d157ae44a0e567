export {
  MAP_DEFAULT_FIT_MAX_ZOOM,
  MAP_DEFAULT_FIT_PADDING,
  MAP_FIT_MODES,
  collectMapFitPoints,
  computeMapBounds,
  isMapFitMode,
  mapBoundsCenter,
} from './mapGeometry';
export type { MapBounds, MapFitMode, MapFitSource, MapLatLng } from './mapGeometry';
export {
  DEFAULT_MAX_INITIAL_ACCURACY_M,
  DEFAULT_MAX_INITIAL_JUMP_KMH,
  GEOLOCATION_CAPABILITY_KIND,
  MAX_INITIAL_FIX_WAIT_MS,
  geoDistanceM,
  impliedSpeedKmh,
  isGeoError,
} from './geolocation';
export type { GeoAccuracy, GeoError, GeoErrorCode, GeoPosition, GeoTrackingOptions, GeolocationCapability } from './geolocation';
