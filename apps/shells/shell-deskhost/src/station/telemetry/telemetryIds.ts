/** Session-lived key of the session id (cleared when the program closes). */
export const TELEMETRY_SESSION_KEY = '__mfe_tlm_sid';
/** Persistent key of the visitor id. */
export const TELEMETRY_VISITOR_KEY = '__mfe_tlm_cid';

export interface TelemetryIds {
  sessionId: string;
  visitorId: string;
}

/** The part of web storage telemetry uses; either store may be missing or refuse. */
export interface TelemetryStores {
  session: () => Pick<Storage, 'getItem' | 'setItem'> | null;
  persistent: () => Pick<Storage, 'getItem' | 'setItem'> | null;
}

function randomBase36(length: number): string {
  let text = '';
  while (text.length < length) text += Math.random().toString(36).slice(2);
  return text.slice(0, length);
}

/** Reads the id under `key`, or stores a new one; null when the store is missing or refuses. */
function storedId(store: () => Pick<Storage, 'getItem' | 'setItem'> | null, key: string, create: () => string): string | null {
  try {
    const storage = store();
    if (!storage) return null;
    const existing = storage.getItem(key);
    if (existing) return existing;
    const id = create();
    storage.setItem(key, id);
    return id;
  } catch {
    return null;
  }
}

/**
 * The session id (one run of the program) and the visitor id (across runs). Storage failures fall
 * back quietly: a session id kept in memory, and the session id standing for the visitor.
 */
export function establishTelemetryIds(stores: TelemetryStores, now: () => number = Date.now): TelemetryIds {
  const sessionId =
    storedId(stores.session, TELEMETRY_SESSION_KEY, () => `s_${now().toString(36)}_${randomBase36(6)}`) ?? `s_${randomBase36(8)}`;
  const visitorId = storedId(stores.persistent, TELEMETRY_VISITOR_KEY, () => `v_${now().toString(36)}_${randomBase36(8)}`) ?? sessionId;
  return { sessionId, visitorId };
}

/** "{session}:{dedupKey}" with a dedup key; else a fresh "{session}:{topic}:{ms base 36}:{4 random}". */
export function telemetryEventId(sessionId: string, topic: string, dedupKey: string | undefined, now: () => number = Date.now): string {
  if (dedupKey) return `${sessionId}:${dedupKey}`;
  return `${sessionId}:${topic}:${now().toString(36)}:${randomBase36(4)}`;
}
