import type { IServiceClient } from '@mfe/interface';
import type { ITelemetryCapability } from '@mfe/storefront-telemetry';
import { establishTelemetryIds, telemetryEventId, type TelemetryIds, type TelemetryStores } from './telemetryIds';

/** Every event this station sends says it comes from a point-of-sale desktop. */
export const TELEMETRY_SOURCE = 'pdv-desktop';

function webStores(): TelemetryStores {
  return {
    session: () => (typeof window === 'undefined' ? null : window.sessionStorage),
    persistent: () => (typeof window === 'undefined' ? null : window.localStorage),
  };
}

/**
 * The telemetry capability over the ingest service: each event is POSTed to "/ingest/{topic}"
 * with the source and the session and visitor ids (which override payload members of the same
 * names; the tenant is never sent). Fire-and-forget: nothing reaches the caller, not even a failure.
 */
export function createIngestTelemetry(client: IServiceClient, stores: TelemetryStores = webStores()): ITelemetryCapability {
  let ids: TelemetryIds | null = null;
  const sent = new Set<string>();
  return {
    track(topic, payload, dedupKey) {
      try {
        if (!topic || typeof window === 'undefined') return;
        ids ??= establishTelemetryIds(stores);
        const id = telemetryEventId(ids.sessionId, topic, dedupKey);
        if (dedupKey) {
          if (sent.has(id)) return;
          sent.add(id);
        }
        const body = { ...payload, source: TELEMETRY_SOURCE, id, sessionId: ids.sessionId, visitorId: ids.visitorId };
        client.post(`/ingest/${encodeURIComponent(topic)}`, body, { parseAs: 'void' }).catch(() => undefined);
      } catch {
        // Telemetry never breaks the screen that reports.
      }
    },
    publish(event) {
      if (typeof window === 'undefined' || !event) return;
      const page = window as unknown as { dataLayer?: unknown[] };
      if (!Array.isArray(page.dataLayer)) page.dataLayer = [];
      page.dataLayer.push({ ...event });
    },
  };
}
