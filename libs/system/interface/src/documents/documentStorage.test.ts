import { afterEach, describe, expect, it, vi } from 'vitest';
import { readStoredJson, resolveTokensStorage, writeStoredJson } from './documentStorage';
import { memoryTokensStorage } from './documentTestServer';

afterEach(() => {
  vi.unstubAllGlobals();
  localStorage.clear();
});

describe('resolveTokensStorage', () => {
  it('prefers the configured storage', () => {
    const storage = memoryTokensStorage();
    expect(resolveTokensStorage({ apiUrl: '', storage })).toBe(storage);
  });

  it("wraps the web view's local storage when none is configured", async () => {
    const storage = resolveTokensStorage({ apiUrl: '' });
    await writeStoredJson(storage, 'mfe_dt_x', { a: 1 });
    expect(localStorage.getItem('mfe_dt_x')).toBe('{"a":1}');
    await expect(readStoredJson(storage, 'mfe_dt_x')).resolves.toEqual({ a: 1 });
  });

  it('caches nothing when local storage is missing', async () => {
    vi.stubGlobal('localStorage', undefined);
    expect(resolveTokensStorage({ apiUrl: '' })).toBeNull();
    await expect(readStoredJson(null, 'k')).resolves.toBeUndefined();
    await expect(writeStoredJson(null, 'k', 1)).resolves.toBeUndefined();
  });

  it('caches nothing when reading local storage itself throws (storage disabled)', () => {
    const own = Object.getOwnPropertyDescriptor(globalThis, 'localStorage');
    Object.defineProperty(globalThis, 'localStorage', {
      configurable: true,
      get() {
        throw new DOMException('The operation is insecure.', 'SecurityError');
      },
    });
    try {
      expect(resolveTokensStorage({ apiUrl: '' })).toBeNull();
    } finally {
      if (own) Object.defineProperty(globalThis, 'localStorage', own);
    }
  });
});
