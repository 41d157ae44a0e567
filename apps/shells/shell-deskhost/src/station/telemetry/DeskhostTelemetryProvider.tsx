import { useRuntimeConfig, useServiceClient } from '@mfe/interface';
import { TelemetryProvider } from '@mfe/storefront-telemetry';
import { useMemo, type ReactNode } from 'react';
import { createIngestTelemetry } from './createIngestTelemetry';

/** The runtime configuration entry naming the telemetry service ("quelso" when the tenant has it). */
export const TELEMETRY_SERVICE_SETTING = 'shell-telemetry-service';

/**
 * Lends micro-frontends the telemetry capability of the tenant's ingest service, through the
 * paired runtime's authenticated client. Without a configured service nothing is provided and
 * consumers do nothing.
 */
export function DeskhostTelemetryProvider({ children }: { children?: ReactNode }) {
  const serviceId = (useRuntimeConfig().env?.[TELEMETRY_SERVICE_SETTING] ?? '').trim();
  const client = useServiceClient(serviceId);
  const telemetry = useMemo(() => (serviceId ? createIngestTelemetry(client) : null), [serviceId, client]);
  if (!telemetry) return <>{children}</>;
  return <TelemetryProvider telemetry={telemetry}>{children}</TelemetryProvider>;
}
