import { createContext, useContext, type ReactNode } from 'react';
import type { ITelemetryCapability } from './telemetryCapability';

export const TelemetryContext = createContext<ITelemetryCapability | null>(null);
TelemetryContext.displayName = 'TelemetryContext';

export function TelemetryProvider({ telemetry, children }: { telemetry: ITelemetryCapability; children?: ReactNode }) {
  return <TelemetryContext.Provider value={telemetry}>{children}</TelemetryContext.Provider>;
}

export function useTelemetry(): ITelemetryCapability {
  const telemetry = useContext(TelemetryContext);
  if (telemetry === null) throw new Error('useTelemetry must be used within a TelemetryProvider');
  return telemetry;
}

/** The capability, or null where the shell provides none: what consumers are expected to use. */
export function useTelemetryOptional(): ITelemetryCapability | null {
  return useContext(TelemetryContext);
}
