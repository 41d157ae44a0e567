/** Routing filter of a platform event; the shell's own events send an empty object. */
export interface ShellEventScope {
  forest?: true;
  realmId?: string;
  tenantId?: string;
  site?: string;
  channel?: string;
}

/** The versioned envelope carried by the platform event bus. */
export interface ShellEvent<Payload = unknown> {
  /** The topic; an open string. */
  kind: string;
  /** Envelope version. */
  v: 1;
  /** ISO-8601 time of emission. */
  emittedAt: string;
  scope: ShellEventScope;
  payload: Payload;
  correlationId?: string;
}

export type ShellEventHandler<Payload = unknown> = (event: ShellEvent<Payload>) => void;

/** In-memory publish/subscribe keyed by `ShellEvent.kind`. */
export interface IShellEventBus {
  publish(event: ShellEvent): void;
  /** Returns the function that removes the handler. */
  subscribe<Payload = unknown>(topic: string, handler: ShellEventHandler<Payload>): () => void;
}

/** The envelope of the older topic bus lent through `EventBusProvider`. */
export interface EventBusEvent<Payload = unknown> {
  topic: string;
  payload: Payload;
}

export type EventBusHandler<Payload = unknown> = (event: EventBusEvent<Payload>) => void;

/** The topic bus; separate from the platform event bus, topics never cross between them. */
export interface IEventBus {
  publish(event: EventBusEvent): void;
  /** Returns the function that removes the handler. */
  subscribe<Payload = unknown>(topic: string, handler: EventBusHandler<Payload>): () => void;
}
