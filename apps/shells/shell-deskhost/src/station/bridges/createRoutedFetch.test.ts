import { describe, expect, it } from 'vitest';
import { createRoutedFetch } from './createRoutedFetch';

function recordingFetch(name: string, seen: Array<[string, RequestInfo | URL, RequestInit | undefined]>): typeof fetch {
  return async (input, init) => {
    seen.push([name, input, init]);
    return new Response(name);
  };
}

describe('createRoutedFetch', () => {
  it('passes input and init unchanged to the route the URL asks for', async () => {
    const seen: Array<[string, RequestInfo | URL, RequestInit | undefined]> = [];
    const routed = createRoutedFetch(recordingFetch('native', seen), recordingFetch('host', seen), () => 'app://localhost');
    const init = { method: 'POST', body: 'x', signal: new AbortController().signal };
    const request = new Request('https://device.brisko.com.br/device/v1/pair', { method: 'POST' });
    const url = new URL('https://cdn.brisko.com.br/a.json');
    await expect((await routed('/bundle.js')).text()).resolves.toBe('native');
    await expect((await routed(request)).text()).resolves.toBe('host');
    await expect((await routed(url, init)).text()).resolves.toBe('host');
    await expect((await routed('mfeproxy://proxy/https%3A%2F%2Fx', init)).text()).resolves.toBe('native');
    expect(seen).toEqual([
      ['native', '/bundle.js', undefined],
      ['host', request, undefined],
      ['host', url, init],
      ['native', 'mfeproxy://proxy/https%3A%2F%2Fx', init],
    ]);
    expect(seen[2][2]).toBe(init);
  });

  it('reads the page origin at each call', async () => {
    const seen: Array<[string, RequestInfo | URL, RequestInit | undefined]> = [];
    let origin = 'https://a.brisko.com.br';
    const routed = createRoutedFetch(recordingFetch('native', seen), recordingFetch('host', seen), () => origin);
    await routed('https://a.brisko.com.br/x');
    origin = 'app://localhost';
    await routed('https://a.brisko.com.br/x');
    expect(seen.map(([name]) => name)).toEqual(['native', 'host']);
  });
});
