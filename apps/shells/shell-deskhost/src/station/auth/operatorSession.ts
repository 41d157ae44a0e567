import type { EventBusEvent, IEventBus, ISecurity } from '@mfe/interface';
import { TOPIC_BUS_TOPICS } from '@mfe/shell-runtime';
import { clearOperatorSession, getOperatorPermissions, hasOperatorSession, restoreOperatorSession, setOperatorSession } from './sessionService';

/** The paired runtime's view of the operator session. */
export interface OperatorSessionFlags {
  /** An operator is logged in. */
  authenticated: boolean;
  /** The restore at start has finished. */
  ready: boolean;
  /** False while a fresh login's data import runs. */
  dataSynced: boolean;
}

export interface OperatorSessionController {
  flags(): OperatorSessionFlags;
  /** The security object lent to micro-frontends. */
  security: ISecurity;
  /** The data import of a fresh login ended. */
  markDataSynced(): void;
  /** Stops listening to the session topics. */
  stop(): void;
}

function sessionToken(event: EventBusEvent): string | null {
  const payload = event.payload as { session?: { accessToken?: unknown } } | null | undefined;
  const token = payload?.session?.accessToken;
  return typeof token === 'string' && token ? token : null;
}

/**
 * Restores the stored operator session, then follows the session topics for as long as it runs.
 * `onChange` receives the flags after every change.
 */
export function startOperatorSession(bus: IEventBus, onChange: (flags: OperatorSessionFlags) => void): OperatorSessionController {
  let flags: OperatorSessionFlags = { authenticated: hasOperatorSession(), ready: hasOperatorSession(), dataSynced: true };
  let stopped = false;
  const update = (next: Partial<OperatorSessionFlags>) => {
    if (stopped) return;
    flags = { ...flags, ...next };
    onChange(flags);
  };

  void restoreOperatorSession().then((restored) => update(restored ? { authenticated: true, ready: true } : { ready: true }));

  const onSet = (event: EventBusEvent) => {
    const token = sessionToken(event);
    if (!token) return;
    const fresh = !flags.authenticated;
    setOperatorSession(token);
    if (fresh) update({ dataSynced: false, authenticated: true });
  };
  const onRefreshed = (event: EventBusEvent) => {
    const token = sessionToken(event);
    if (token) setOperatorSession(token);
  };
  const endSession = () => {
    clearOperatorSession();
    update({ authenticated: false });
  };

  const unsubscribers = [
    bus.subscribe(TOPIC_BUS_TOPICS.authSessionSet, onSet),
    bus.subscribe(TOPIC_BUS_TOPICS.authSessionRefreshed, onRefreshed),
    bus.subscribe(TOPIC_BUS_TOPICS.authSessionClear, endSession),
  ];

  return {
    flags: () => flags,
    security: {
      session: () => ({ authenticated: flags.authenticated, permissions: getOperatorPermissions() }),
      logout: endSession,
    },
    markDataSynced: () => update({ dataSynced: true }),
    stop() {
      stopped = true;
      for (const unsubscribe of unsubscribers) unsubscribe();
    },
  };
}
