import { OFFLINE_CACHE_HEADER } from './offlineCollections';

/** A successful GET answer as the offline HTTP cache keeps it. */
export interface CachedHttpAnswer {
  status: number;
  contentType: string | null;
  /** The whole body, decoded from UTF-8. */
  body: string;
  cachedAt: number;
  /** The answer headers a screen still needs offline (lower-case names); absent in older rows. */
  headers?: Record<string, string>;
}

/**
 * Answer headers kept beside the body: what screens read besides it (list totals, paging links,
 * language, age). Everything else, cookies and credentials above all, is left out.
 */
const KEPT_HEADERS = ['x-total-count', 'link', 'content-language', 'last-modified'] as const;

const NULL_BODY_STATUSES = new Set([204, 205, 304]);

// Fatal: a body that is not valid UTF-8 fails instead of being altered. The byte order mark is
// kept, so that decoding and encoding again gives back exactly the bytes that arrived.
const strictUtf8 = new TextDecoder('utf-8', { fatal: true, ignoreBOM: true });
const utf8 = new TextEncoder();

/**
 * The record to keep for a successful answer, read from a copy of it; null when the answer is
 * not a success or its body cannot be kept faithfully. A body is kept as text only when its bytes
 * are valid UTF-8, whatever the content type says: then the text encodes back to the very same
 * bytes. Images, archives and text in other encodings would come back altered, so they are not
 * kept at all.
 */
export async function cachedAnswerOf(answer: Response, now: number): Promise<CachedHttpAnswer | null> {
  if (answer.status < 200 || answer.status > 299) return null;
  const contentType = answer.headers.get('content-type');
  let body = '';
  if (!NULL_BODY_STATUSES.has(answer.status)) {
    try {
      body = strictUtf8.decode(await answer.arrayBuffer());
    } catch {
      return null;
    }
  }
  const headers: Record<string, string> = {};
  for (const name of KEPT_HEADERS) {
    const value = answer.headers.get(name);
    if (value !== null) headers[name] = value;
  }
  return { status: answer.status, contentType, body, cachedAt: now, headers };
}

function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

/** A stored row in the expected shape, or null (a row from elsewhere is never served). */
export function readCachedAnswer(value: unknown): CachedHttpAnswer | null {
  if (!isRecord(value)) return null;
  const { status, contentType, body, cachedAt, headers } = value;
  if (typeof status !== 'number' || !Number.isInteger(status) || status < 200 || status > 299) return null;
  if (contentType !== null && typeof contentType !== 'string') return null;
  if (typeof body !== 'string' || typeof cachedAt !== 'number') return null;
  const kept: Record<string, string> = {};
  if (isRecord(headers)) {
    for (const name of KEPT_HEADERS) if (typeof headers[name] === 'string') kept[name] = headers[name];
  }
  return { status, contentType, body, cachedAt, headers: kept };
}

/** The answer served from a stored record, marked with the offline-cache header. */
export function answerFromCache(record: CachedHttpAnswer): Response {
  const headers = new Headers(record.headers);
  if (record.contentType) headers.set('content-type', record.contentType);
  headers.set(OFFLINE_CACHE_HEADER, '1');
  // Bytes rather than text, so that no content type is invented for a row stored without one.
  const body = NULL_BODY_STATUSES.has(record.status) ? null : utf8.encode(record.body);
  return new Response(body, { status: record.status, headers });
}
