export { TELEMETRY_CAPABILITY_KIND } from './telemetryCapability';
export type { ITelemetryCapability } from './telemetryCapability';
export { TelemetryContext, TelemetryProvider, useTelemetry, useTelemetryOptional } from './TelemetryContext';
