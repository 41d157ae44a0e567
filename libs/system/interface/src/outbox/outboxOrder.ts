import type { OutboxRecord } from './outboxTypes';

/** Replay order: enqueue time, then id in plain text order, so a reloaded queue replays stably. */
export function compareOutboxRecords(a: OutboxRecord, b: OutboxRecord): number {
  if (a.enqueuedAt !== b.enqueuedAt) return a.enqueuedAt < b.enqueuedAt ? -1 : 1;
  if (a.id === b.id) return 0;
  return a.id < b.id ? -1 : 1;
}

/** The subject a record belongs to (an absent subject is nobody's: null). */
export function recordSubject(record: OutboxRecord): string | null {
  return typeof record.subject === 'string' ? record.subject : null;
}

/** The key under which a subject's last acceptance is kept (nobody is the empty text). */
export function subjectKey(subject: string | null): string {
  return subject ?? '';
}
