import { describe, expect, it } from 'vitest';
import { fetchInputUrl, fetchRoute } from './fetchRoute';

const page = 'app://localhost';

describe('fetchRoute', () => {
  it.each([
    ['/bundle.js', 'native'],
    ['chunks/12.js', 'native'],
    ['?q=1', 'native'],
    ['//api.brisko.com.br/x', 'native'],
    ['app://localhost/index.html', 'native'],
    ['mfeproxy://proxy/https%3A%2F%2Fcdn%2FremoteEntry.js', 'native'],
    ['data:text/plain,oi', 'native'],
    ['blob:app://localhost/6f1c', 'native'],
    ['ipc://localhost/plugin', 'native'],
    ['IPC://localhost/plugin', 'native'],
    ['http://ipc.localhost/plugin%3Asql%7Cload', 'native'],
    ['HTTP://IPC.LOCALHOST/x', 'native'],
    ['http://[::1', 'native'],
    ['https://exa mple.com/', 'native'],
    ['https://api.brisko.localhost:8443/mfe-registry.json', 'host'],
    ['HTTPS://API.BRISKO.COM.BR/x', 'host'],
    ['http://api.brisko.com.br/x', 'host'],
    ['http://ipc.localhost.example.com/x', 'host'],
    ['https://example.invalid/', 'host'],
  ])('%s → %s', (url, route) => {
    expect(fetchRoute(url, page)).toBe(route);
  });

  it('keeps the page origin native when the page itself is served over https', () => {
    expect(fetchRoute('https://shell.brisko.com.br/api', 'https://shell.brisko.com.br')).toBe('native');
    expect(fetchRoute('https://shell.brisko.com.br:444/api', 'https://shell.brisko.com.br')).toBe('host');
  });
});

describe('fetchInputUrl', () => {
  it('reads text, URL objects and requests', () => {
    expect(fetchInputUrl('/a')).toBe('/a');
    expect(fetchInputUrl(new URL('https://x.com/a?b=1'))).toBe('https://x.com/a?b=1');
    expect(fetchInputUrl(new Request('https://x.com/r', { method: 'POST' }))).toBe('https://x.com/r');
  });
});
