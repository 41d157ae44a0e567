import { describe, expect, it } from 'vitest';
import { resolveNotificationServer } from './fetchSyncCatalog';

describe('resolveNotificationServer', () => {
  it.each([
    ['/notify/', 'https://api.example/cm/base', 'https://api.example/notify'],
    ['/', 'https://api.example:8443/cm', 'https://api.example:8443'],
    ['https://n.example/x/', 'https://api.example/cm', 'https://n.example/x/'],
    ['/notify', 'relative/base', '/notify'],
  ])('%s against %s is %s', (server, base, expected) => {
    expect(resolveNotificationServer(server, base)).toBe(expected);
  });
});
