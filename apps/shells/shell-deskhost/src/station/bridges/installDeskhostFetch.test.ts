import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { FakeDeskhost } from '../../testing/fakeDeskhost';
import { installDeskhostFetch } from './installDeskhostFetch';

const pageFetch = globalThis.fetch;
let host: FakeDeskhost;
let uninstall: () => void;

beforeEach(() => {
  host = new FakeDeskhost();
  uninstall = host.install();
  // The web view's own fetch, standing in: it answers every URL it gets with the URL.
  globalThis.fetch = async (input) => new Response(`native ${String(input)}`);
  installDeskhostFetch();
});

afterEach(() => {
  globalThis.fetch = pageFetch;
  uninstall();
});

describe('installDeskhostFetch', () => {
  it('sends a cross-origin request to the host HTTP service and fails like a network error when it refuses', async () => {
    host.failing('plugin:http|fetch', 'url not allowed on the configured scope: https://example.com/');
    const failure = await fetch('https://example.com/', { headers: { 'x-tenant': 'brisko-demo' } }).catch((e: unknown) => e);
    expect(failure).toBeInstanceOf(TypeError);
    expect((failure as TypeError).message).toBe('url not allowed on the configured scope: https://example.com/');
    expect(host.calls).toEqual([
      {
        command: 'plugin:http|fetch',
        args: { clientConfig: { method: 'GET', url: 'https://example.com/', headers: [['x-tenant', 'brisko-demo']], body: null } },
      },
    ]);
  });

  it('keeps relative, same-origin, mfeproxy and data URLs on the web view fetch', async () => {
    const urls = ['/bundle.js', `${location.origin}/index.html`, 'mfeproxy://proxy/https%3A%2F%2Fcdn%2Fa.js', 'data:text/plain,oi'];
    for (const url of urls) await expect((await fetch(url)).text()).resolves.toBe(`native ${url}`);
    expect(host.calls).toEqual([]);
  });
});
