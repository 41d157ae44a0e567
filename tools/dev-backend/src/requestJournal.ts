/** One request as the tenant server received it; secrets in bodies are redacted. */
export interface JournalEntry {
  seq: number;
  at: string;
  method: string;
  host: string;
  /** Path as received, with its query. */
  url: string;
  /** The service that handled it, or null when none matched. */
  service: string | null;
  /** Path relative to the service. */
  path: string;
  /** Caller per its bearer token: "none", "invalid:{reason}", "device:{id}" or "operator:{id}". */
  auth: string;
  body?: unknown;
  /** Status answered; null while the answer is pending or when there was none. */
  status: number | null;
  /** Set when an injected fault took the request. */
  fault?: 'status' | 'hang' | 'drop';
}

export interface RequestJournal {
  add(entry: Omit<JournalEntry, 'seq' | 'at'>): JournalEntry;
  /** Entries after `since` (a seq), optionally only those whose service-relative path starts with `pathPrefix`. */
  list(filter?: { since?: number; pathPrefix?: string; service?: string }): JournalEntry[];
  clear(): void;
}

/** Body members that are secrets; their values are never kept. */
const SECRET_FIELDS = new Set(['deviceSecret', 'password', 'pairingToken', 'token', 'refreshToken', 'accessToken']);

export function redactSecrets(value: unknown): unknown {
  if (Array.isArray(value)) return value.map(redactSecrets);
  if (typeof value !== 'object' || value === null) return value;
  return Object.fromEntries(
    Object.entries(value).map(([key, member]) => [key, SECRET_FIELDS.has(key) ? '[redacted]' : redactSecrets(member)]),
  );
}

/** The requests the tenant server received, bounded to the latest `limit`. */
export function createRequestJournal(limit = 5000, now: () => number = Date.now): RequestJournal {
  const entries: JournalEntry[] = [];
  let seq = 0;
  return {
    add(entry) {
      seq += 1;
      const full: JournalEntry = { seq, at: new Date(now()).toISOString(), ...entry };
      entries.push(full);
      if (entries.length > limit) entries.shift();
      return full;
    },
    list(filter = {}) {
      return entries.filter(
        (e) =>
          e.seq > (filter.since ?? 0) &&
          (filter.pathPrefix === undefined || e.path.startsWith(filter.pathPrefix)) &&
          (filter.service === undefined || e.service === filter.service),
      ).map((e) => ({ ...e }));
    },
    clear: () => void entries.splice(0),
  };
}
