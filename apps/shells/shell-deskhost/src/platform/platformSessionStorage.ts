import type { IPlatformStorage } from '@mfe/interface';

const KEEPS_NOTHING: IPlatformStorage = Object.freeze({
  getItem: () => null,
  setItem: () => {},
  removeItem: () => {},
});

function webSessionStorage(): Storage | null {
  try {
    return typeof window !== 'undefined' && window.sessionStorage ? window.sessionStorage : null;
  } catch {
    // A web view that forbids storage throws on the mere access.
    return null;
  }
}

/** The web view's session storage (it lasts as long as the window), or a store that keeps nothing. */
export function platformSessionStorage(): IPlatformStorage {
  const storage = webSessionStorage();
  if (!storage) return KEEPS_NOTHING;
  return {
    getItem: (key) => storage.getItem(key),
    setItem: (key, value) => storage.setItem(key, value),
    removeItem: (key) => storage.removeItem(key),
  };
}
