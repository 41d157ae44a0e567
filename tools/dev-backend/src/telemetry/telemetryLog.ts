export interface TelemetryEvent {
  topic: string;
  /** Who sent it (from the credentials; stations never send the tenant). */
  sender: string;
  body: Record<string, unknown>;
  receivedAt: string;
}

/** Events received by the ingest service, newest last, bounded. */
export interface TelemetryLog {
  add(event: TelemetryEvent): void;
  list(): TelemetryEvent[];
  clear(): void;
}

export function createTelemetryLog(limit = 1000): TelemetryLog {
  const events: TelemetryEvent[] = [];
  return {
    add(event) {
      events.push(event);
      if (events.length > limit) events.shift();
    },
    list: () => [...events],
    clear: () => void events.splice(0),
  };
}
