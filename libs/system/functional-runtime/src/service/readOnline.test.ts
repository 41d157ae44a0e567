import { afterEach, describe, expect, it, vi } from 'vitest';
import { readOnline } from '../index';

const storing = (value: string | null) => ({ getItem: (key: string) => (key === 'platform.connectivity' ? value : null) });

describe('readOnline', () => {
  afterEach(() => {
    vi.unstubAllGlobals();
  });

  it.each<[string, string | null, boolean | undefined, boolean]>([
    ['the measured state, offline', '{"online":false,"at":"2026-01-01T00:00:00Z"}', true, false],
    ['the measured state, online', '{"online":true}', false, true],
    ['the web view’s flag without a measurement', null, false, false],
    ['the web view’s flag for a malformed item', '{online', false, false],
    ['the web view’s flag for an item without a boolean', '{"online":"no"}', false, false],
    ['true when nothing is known', null, undefined, true],
  ])('gives %s', (_case, stored, navigatorOnline, expected) => {
    vi.stubGlobal('navigator', navigatorOnline === undefined ? undefined : { onLine: navigatorOnline });
    expect(readOnline(storing(stored))).toBe(expected);
  });

  it('survives a storage that throws', () => {
    vi.stubGlobal('navigator', { onLine: true });
    expect(readOnline({ getItem: () => { throw new Error('quota'); } })).toBe(true);
  });
});
