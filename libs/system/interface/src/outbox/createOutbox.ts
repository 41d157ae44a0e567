import { defaultIsPermanentFailure, outboxErrorMessage } from './outboxFailure';
import { compareOutboxRecords, recordSubject, subjectKey } from './outboxOrder';
import { sendWithin, type OutboxTimer } from './sendWithin';
import type { OutboxDeps, OutboxHandle, OutboxOperationInput, OutboxRecord, OutboxSnapshot } from './outboxTypes';

export const OUTBOX_SYNCED_RETENTION_MS = 7 * 24 * 60 * 60 * 1000;
export const OUTBOX_RETRY_BACKOFF_MS = 15_000;
export const OUTBOX_SEND_TIMEOUT_MS = 30_000;

const EMPTY_SNAPSHOT: OutboxSnapshot = Object.freeze({ pending: 0, pendingIds: [], failed: [], lastSyncAt: null }) as OutboxSnapshot;

/** Members only the engine sets; a caller's operation never brings its own. */
const ENGINE_MEMBERS = ['status', 'syncedAt', 'lastAttemptAt', 'permanent', 'lastError'] as const;

function isStoredRecord(value: unknown): value is OutboxRecord {
  return typeof value === 'object' && value !== null && typeof (value as { id?: unknown }).id === 'string';
}

function copyOf<T>(value: T): T {
  return typeof structuredClone === 'function' ? structuredClone(value) : (JSON.parse(JSON.stringify(value)) as T);
}

function markSynced(record: OutboxRecord, at: number): void {
  record.status = 'synced';
  record.syncedAt = at;
  delete record.lastError;
  delete record.permanent;
}

/**
 * The durable write queue: replays writes in the order they were made, one subject at a time,
 * remembers which ids the server accepted, and keeps failures visible instead of dropping them.
 * Nothing is read until first used; the stored queue is the truth, memory a sorted copy of it.
 *
 * @example
 * const outbox = createOutbox({ store, send, isOnline: () => navigator.onLine });
 * await outbox.enqueue({ id: createClientRequestId(), serviceId: 'catalog-api', method: 'POST', path: '/v1/sales', body });
 */
export function createOutbox(deps: OutboxDeps): OutboxHandle {
  const now = deps.now ?? Date.now;
  const currentSubject = () => deps.currentSubject?.() ?? null;
  const isPermanentFailure = deps.isPermanentFailure ?? defaultIsPermanentFailure;
  const retentionMs = deps.syncedRetentionMs ?? OUTBOX_SYNCED_RETENTION_MS;
  const backoffMs = deps.retryBackoffMs ?? OUTBOX_RETRY_BACKOFF_MS;
  const sendTimeoutMs = deps.sendTimeoutMs ?? OUTBOX_SEND_TIMEOUT_MS;
  const setTimer: OutboxTimer =
    deps.setTimer ??
    ((wake, ms) => {
      const timer = setTimeout(wake, ms);
      return () => clearTimeout(timer);
    });
  let cancelWake: (() => void) | null = null;
  let stopped = false;

  let records: OutboxRecord[] = [];
  let loaded = false;
  let loading: Promise<void> | null = null;
  const lastAcceptance = new Map<string, number>();
  let listeners = new Set<() => void>();
  // Enqueue times never repeat nor go back, so two writes of one millisecond (or across a clock
  // that stepped back) replay in the order they were made.
  let lastEnqueuedAt = Number.NEGATIVE_INFINITY;
  let ignoreBackoffNextPass = false;
  let running: Promise<void> | null = null;
  let drainAgain = false;
  // Enqueues run one after the other: a write is in memory (and can be sent) only once it is
  // stored, and never before a write made earlier.
  let enqueueLane: Promise<unknown> = Promise.resolve();

  // The subject the listeners last heard about: a pass under another one tells them, since the
  // snapshot shows only the current subject's writes.
  let announcedSubject: string | null | undefined;

  function notify(): void {
    announcedSubject = currentSubject();
    for (const listener of [...listeners]) {
      try {
        listener();
      } catch (error) {
        console.error(`[outbox] assinante falhou ao receber a mudança de fila (${outboxErrorMessage(error)})`);
      }
    }
  }

  function noteAcceptance(record: OutboxRecord): void {
    if (typeof record.syncedAt !== 'number') return;
    const key = subjectKey(recordSubject(record));
    if ((lastAcceptance.get(key) ?? Number.NEGATIVE_INFINITY) < record.syncedAt) lastAcceptance.set(key, record.syncedAt);
  }

  async function purge(): Promise<void> {
    const limit = now() - retentionMs;
    const expired = records.filter((record) => record.status === 'synced' && (typeof record.syncedAt === 'number' ? record.syncedAt : 0) <= limit);
    if (expired.length === 0) return;
    records = records.filter((record) => !expired.includes(record));
    notify();
    for (const record of expired) {
      try {
        await deps.store.remove(record.id);
      } catch (error) {
        console.warn(`[outbox] falha apagando entrada já sincronizada ${record.id} (${outboxErrorMessage(error)})`);
      }
    }
  }

  function load(): Promise<void> {
    if (loaded) return Promise.resolve();
    loading ??= (async () => {
      const stored = (await deps.store.load()).filter(isStoredRecord);
      records = stored;
      for (const record of stored) {
        if (record.status === 'synced') noteAcceptance(record);
        if (typeof record.enqueuedAt === 'number' && record.enqueuedAt > lastEnqueuedAt) lastEnqueuedAt = record.enqueuedAt;
      }
      records.sort(compareOutboxRecords);
      loaded = true;
      await purge();
      notify();
    })().finally(() => {
      // A failed load is forgotten, so the next call tries again.
      loading = null;
    });
    return loading;
  }

  /** Drains again once the back-off of the write that stopped the pass has passed. */
  function wakeAfter(ms: number): void {
    if (stopped) return;
    cancelWake?.();
    cancelWake = setTimer(() => {
      cancelWake = null;
      startDrain();
    }, Math.max(0, ms));
  }

  function startDrain(): void {
    flush().catch((error: unknown) => console.error(`[outbox] drenagem falhou (${outboxErrorMessage(error)})`));
  }

  async function enqueueNow(operation: OutboxOperationInput): Promise<void> {
    if (typeof operation?.id !== 'string' || operation.id === '') {
      throw new Error("[outbox] operação sem 'id' (o clientRequestId da escrita) — a fila não tem como guardá-la.");
    }
    await load();
    const existing = records.find((record) => record.id === operation.id);
    if (existing) {
      // One id is one intention: a repeated tap never becomes a second write.
      if (existing.status !== 'synced' && deps.isOnline()) startDrain();
      return;
    }
    const record: OutboxRecord = { ...operation, subject: currentSubject(), enqueuedAt: Math.max(now(), lastEnqueuedAt + 1), attempts: 0, status: 'pending' };
    for (const member of ENGINE_MEMBERS) if (member !== 'status') delete record[member];
    await deps.store.put(copyOf(record));
    lastEnqueuedAt = record.enqueuedAt;
    records.push(record);
    records.sort(compareOutboxRecords);
    notify();
    if (deps.isOnline()) startDrain();
  }

  function enqueue(operation: OutboxOperationInput): Promise<void> {
    const run = enqueueLane.then(() => enqueueNow(operation));
    enqueueLane = run.catch(() => undefined);
    return run;
  }

  async function pass(): Promise<void> {
    await load();
    const subject = currentSubject();
    if (subject !== announcedSubject) notify();
    const batch = records.filter((record) => record.status !== 'synced' && !record.permanent && recordSubject(record) === subject);
    const ignoreBackoff = ignoreBackoffNextPass;
    ignoreBackoffNextPass = false;
    for (const record of batch) {
      if (!deps.isOnline()) return;
      // A logout or a change of operator mid-pass: nothing more goes out with other credentials.
      if (currentSubject() !== subject) return;
      if (record.status === 'synced' || record.permanent) continue;
      // The pass stops rather than skipping ahead: a later write may close what this one opened.
      if (!ignoreBackoff && record.status === 'failed' && typeof record.lastAttemptAt === 'number' && now() - record.lastAttemptAt < backoffMs) {
        wakeAfter(record.lastAttemptAt + backoffMs - now());
        return;
      }
      record.lastAttemptAt = now();
      let failure: { error: unknown } | null = null;
      try {
        await sendWithin(deps.send, copyOf(record), sendTimeoutMs, setTimer);
      } catch (error) {
        failure = { error };
      }
      if (failure === null) {
        markSynced(record, now());
        noteAcceptance(record);
        await deps.store.put(copyOf(record), { bookkeeping: true });
        notify();
        continue;
      }
      const permanent = isPermanentFailure(failure.error);
      // The back-off counts from the end of the attempt: a send that failed slowly (one that ran
      // out of time above all) still waits its whole back-off before it goes out again.
      record.lastAttemptAt = now();
      record.attempts = (typeof record.attempts === 'number' ? record.attempts : 0) + 1;
      record.lastError = outboxErrorMessage(failure.error);
      record.status = 'failed';
      if (permanent) record.permanent = true;
      else delete record.permanent;
      await deps.store.put(copyOf(record), { bookkeeping: true });
      notify();
      if (!permanent) {
        wakeAfter(backoffMs);
        return;
      }
    }
    await purge();
  }

  function flush(options?: { ignoreBackoff?: boolean }): Promise<void> {
    if (options?.ignoreBackoff) ignoreBackoffNextPass = true;
    if (running) {
      drainAgain = true;
      return running;
    }
    running = (async () => {
      try {
        do {
          drainAgain = false;
          await pass();
        } while (drainAgain && deps.isOnline());
      } finally {
        running = null;
      }
    })();
    return running;
  }

  async function retry(id: string): Promise<void> {
    await load();
    const subject = currentSubject();
    const record = records.find((candidate) => candidate.id === id && recordSubject(candidate) === subject);
    if (!record) throw new Error(`[outbox] retry de operação desconhecida '${id}' — a fila não tem essa entrada.`);
    // An accepted write is never sent again.
    if (record.status === 'synced') return;
    record.status = 'pending';
    delete record.lastError;
    delete record.permanent;
    await deps.store.put(copyOf(record));
    notify();
    await flush({ ignoreBackoff: true });
  }

  async function holdBack(matches: (record: OutboxRecord) => boolean, message: string): Promise<void> {
    await load();
    for (const record of records) {
      if (record.status === 'synced' || (record.permanent && record.lastError === message) || !matches(copyOf(record))) continue;
      record.status = 'failed';
      record.permanent = true;
      record.lastError = message;
      await deps.store.put(copyOf(record));
      notify();
    }
  }

  function snapshot(): OutboxSnapshot {
    if (!loaded) return { ...EMPTY_SNAPSHOT, pendingIds: [], failed: [] };
    const subject = currentSubject();
    const mine = records.filter((record) => recordSubject(record) === subject);
    const pendingIds = mine.filter((record) => record.status === 'pending').map((record) => record.id);
    const failed = mine
      .filter((record) => record.status === 'failed')
      .map((record) => ({ id: record.id, message: typeof record.lastError === 'string' ? record.lastError : 'falha desconhecida' }));
    const last = lastAcceptance.get(subjectKey(subject));
    return { pending: pendingIds.length, pendingIds, failed, lastSyncAt: last === undefined ? null : new Date(last).toISOString() };
  }

  const stopOnline = deps.subscribeOnline?.((online) => {
    if (!online) return;
    // The network came back: a new reason to believe a failed write will go through now.
    ignoreBackoffNextPass = true;
    startDrain();
  });

  return {
    enqueue,
    list: async () => {
      await load();
      const subject = currentSubject();
      return records.filter((record) => recordSubject(record) === subject).map(copyOf);
    },
    retry,
    onChange(listener) {
      listeners.add(listener);
      return () => {
        listeners.delete(listener);
      };
    },
    snapshot,
    flush,
    ready: load,
    holdBack,
    stop() {
      stopped = true;
      cancelWake?.();
      stopOnline?.();
      listeners = new Set();
    },
  };
}
