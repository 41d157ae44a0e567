import { describe, expect, it } from 'vitest';
import { toMfeProxyUrl } from './toMfeProxyUrl';

describe('toMfeProxyUrl', () => {
  it('encodes an absolute http(s) URL as one URI component', () => {
    expect(toMfeProxyUrl('https://cdn.brisko.localhost/app/remoteEntry.js?v=1&x=a b#top')).toBe(
      'mfeproxy://proxy/https%3A%2F%2Fcdn.brisko.localhost%2Fapp%2FremoteEntry.js%3Fv%3D1%26x%3Da%20b%23top',
    );
    expect(toMfeProxyUrl('HTTPS://CDN.brisko.localhost/a.js')).toBe(
      'mfeproxy://proxy/HTTPS%3A%2F%2FCDN.brisko.localhost%2Fa.js',
    );
    // http is rewritten too: the host refuses it with 403, in one place.
    expect(toMfeProxyUrl('http://cdn.brisko.localhost/a.js')).toBe(
      'mfeproxy://proxy/http%3A%2F%2Fcdn.brisko.localhost%2Fa.js',
    );
  });

  it('leaves unreserved characters and encodes everything else as UTF-8', () => {
    expect(toMfeProxyUrl("https://h/-_.!~*'()")).toBe("mfeproxy://proxy/https%3A%2F%2Fh%2F-_.!~*'()");
    expect(toMfeProxyUrl('https://h/é☕%')).toBe('mfeproxy://proxy/https%3A%2F%2Fh%2F%C3%A9%E2%98%95%25');
    expect(toMfeProxyUrl('https://h/\uD800x')).toBe('mfeproxy://proxy/https%3A%2F%2Fh%2F%EF%BF%BDx');
  });

  it('passes anything that is not an absolute http(s) URL through unchanged', () => {
    const unchanged = [
      'mfeproxy://proxy/https%3A%2F%2Fh%2Fa.js',
      '/remotes/app/remoteEntry.js',
      './remoteEntry.js',
      '//cdn.brisko.localhost/a.js',
      'file:///tmp/a.js',
      'data:text/javascript,1',
      ' https://h/a.js',
      'https:/h/a.js',
      'httpx://h/a.js',
      '',
    ];
    for (const url of unchanged) {
      expect(toMfeProxyUrl(url)).toBe(url);
    }
  });

  it('is idempotent', () => {
    for (const url of ['https://h/a.js?q=1', 'http://h/', '/local.js', 'mfeproxy://proxy/x']) {
      const once = toMfeProxyUrl(url);
      expect(toMfeProxyUrl(once)).toBe(once);
    }
  });
});
