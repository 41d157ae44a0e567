import { MfeHttpError } from '@mfe/interface';
import { describe, expect, it } from 'vitest';
import { canServeStaleOnFailure, classifyDataFailure, createTimeoutError, isTimeoutError, readErrorStatus } from './dataFailure';
import { buildDataMeta } from './dataMeta';
import { decideCacheUse } from './decideCacheUse';

const httpError = (status: number) => new MfeHttpError({ status, statusText: 'x', url: '/v1/x', method: 'GET', bodyText: '' });
const NOW = Date.UTC(2026, 2, 5, 12, 0, 0);
const MIN = 60_000;

describe('decideCacheUse', () => {
  const storedTenMinutesAgo = { value: [1], storedAt: NOW - 10 * MIN, expiresAt: NOW - 5 * MIN };
  const fresh = { value: [1], storedAt: NOW - MIN, expiresAt: NOW + 4 * MIN };
  it.each([
    [fresh, false, true, 'serve'],
    [fresh, false, false, 'serve'],
    [storedTenMinutesAgo, false, true, 'discard'],
    [storedTenMinutesAgo, false, false, 'discard'],
    [storedTenMinutesAgo, true, true, 'discard'],
    [storedTenMinutesAgo, true, false, 'serve'],
    [{ ...fresh, expiresAt: NOW }, true, true, 'discard'],
    [null, true, false, 'discard'],
    [undefined, true, false, 'discard'],
  ])('entry %j, staleWhileOffline %s, online %s: %s', (entry, staleWhileOffline, online, expected) => {
    expect(decideCacheUse(entry, { ttlSeconds: 300, staleWhileOffline, keyRaw: undefined }, online, NOW)).toBe(expected);
  });
});

describe('classifyDataFailure', () => {
  const timeout = createTimeoutError(15000, '/v1/products?skip=0');
  const parse = (() => {
    try {
      JSON.parse('<html>');
    } catch (error) {
      return error;
    }
  })();
  it.each([
    ['a timeout while online', timeout, true, { kind: 'timeout', retryable: true, message: 'tempo esgotado após 15000ms (GET /v1/products?skip=0)' }, true],
    ['a timeout while offline', timeout, false, { kind: 'timeout', retryable: true }, true],
    ['a 503', httpError(503), true, { kind: 'http', status: 503, retryable: true }, true],
    ['a 408', { status: 408, message: 'lento' }, true, { kind: 'http', status: 408, retryable: true, message: 'lento' }, true],
    ['a 429', { status: 429 }, true, { kind: 'http', status: 429, retryable: true }, true],
    ['a 401', httpError(401), true, { kind: 'http', status: 401, retryable: false }, false],
    ['a 404 while the flag says offline', { status: 404 }, false, { kind: 'http', status: 404, retryable: false }, false],
    ['a rejection while offline', new TypeError('Failed to fetch'), false, { kind: 'offline', retryable: true, message: 'Failed to fetch' }, true],
    ['an unreadable body', parse, true, { kind: 'parse', retryable: false }, false],
    ['a rejection while online', new TypeError('Failed to fetch'), true, { kind: 'network', retryable: true }, true],
    ['a thrown text', 'caiu', true, { kind: 'network', message: 'caiu', retryable: true }, true],
    ['a status that is not a finite number', { status: Number.NaN, message: 'x' }, true, { kind: 'network' }, true],
  ])('%s', (_case, error, online, expected, stale) => {
    const failure = classifyDataFailure(error, online);
    expect(failure).toMatchObject(expected);
    expect(canServeStaleOnFailure(failure)).toBe(stale);
  });

  it('recognises its own timeouts only, and reads a status by shape', () => {
    expect(isTimeoutError(timeout)).toBe(true);
    expect(isTimeoutError(new Error('tempo esgotado após 15000ms (GET /x)'))).toBe(false);
    expect(readErrorStatus(httpError(502))).toBe(502);
    expect(readErrorStatus({ status: '502' })).toBeUndefined();
    expect(readErrorStatus(null)).toBeUndefined();
  });
});

describe('buildDataMeta', () => {
  const storedAt = NOW - 10 * MIN - 30_000;
  it.each([
    ['stale offline, from the store', { storedAt, expiresAt: NOW - 5 * MIN, fromCache: true }, false, { stale: true, offline: true, ageMin: 10 }],
    ['fresh from the network', { storedAt, expiresAt: NOW + MIN, fromCache: false }, false, { stale: false, offline: false }],
    ['shown after a failure', { storedAt, expiresAt: NOW + MIN, fromCache: true, staleOnError: true }, true, { stale: true, offline: false }],
    ['at the very expiry', { storedAt, expiresAt: NOW, fromCache: true }, true, { stale: true, offline: false }],
    ['without policy', { storedAt, fromCache: false }, true, { stale: false }],
    ['stored in the future (a clock moved back)', { storedAt: NOW + 5 * MIN, fromCache: true }, true, { ageMin: 0 }],
  ])('%s', (_case, snapshot, online, expected) => {
    const meta = buildDataMeta(snapshot, null, NOW, online);
    expect(meta).toMatchObject({ fromCache: snapshot.fromCache, storedAt: new Date(snapshot.storedAt).toISOString(), ...expected });
    expect(meta).not.toHaveProperty('error');
  });

  it('without snapshot, and with a failure', () => {
    const failure = { kind: 'http' as const, status: 404, message: 'não achei', retryable: false };
    expect(buildDataMeta(null, null, NOW, true)).toEqual({ fromCache: false, stale: false, offline: false });
    expect(buildDataMeta(undefined, failure, NOW, true)).toEqual({ fromCache: false, stale: false, offline: false, error: failure });
  });
});
