/** The kind under which a telemetry capability is registered in a capability registry. */
export const TELEMETRY_CAPABILITY_KIND = 'storefront-telemetry';

/** Usage events of a micro-frontend; where they go is the shell's business. */
export interface ITelemetryCapability {
  /**
   * Sends one event; fire-and-forget, never throws into the caller. With a `dedupKey` the event is
   * sent once per session and key (a funnel step, for example).
   */
  track(topic: string, payload?: Record<string, unknown>, dedupKey?: string): void;
  /** Appends a copy of the event to the page's data layer for tag managers; nothing is sent. */
  publish(event: Record<string, unknown>): void;
}
