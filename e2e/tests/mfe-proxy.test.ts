import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import { LoopbackCdn, viaProxy } from '../support/cdn.ts';
import { Station } from '../support/station.ts';

const throwingScript = 'window.__remoteRan = true; throw new Error("falha dentro do remoto");';

/** Loads `src` as a classic script element the way Module Federation does; reports what the page saw. */
async function loadScript(station: Station, src: string) {
  return (await station.driver.executeAsyncScript(
    `const [src, done] = arguments;
     const errors = [];
     const violations = [];
     window.__remoteRan = false;
     const onError = (e) => errors.push(e.message);
     window.addEventListener('error', onError);
     document.addEventListener('securitypolicyviolation', (e) => violations.push(e.blockedURI));
     const script = document.createElement('script');
     script.crossOrigin = 'anonymous';
     script.src = src;
     const finish = (loaded) => {
       window.removeEventListener('error', onError);
       done({ loaded, ran: window.__remoteRan, errors, violations });
     };
     // A script's own errors come while it runs, before "load". A blocked script's policy report
     // is queued apart from its "error": wait for the report (bounded, so a missing one shows).
     let failed = false;
     document.addEventListener('securitypolicyviolation', () => failed && finish(false));
     script.onload = () => finish(true);
     script.onerror = () => {
       failed = true;
       if (violations.length > 0) finish(false);
       else setTimeout(() => finish(false), 5000);
     };
     document.head.appendChild(script);`,
    src,
  )) as { loaded: boolean; ran: boolean; errors: string[]; violations: string[] };
}

async function proxyFetch(station: Station, url: string) {
  return (await station.driver.executeAsyncScript(
    `const [url, done] = arguments;
     fetch(url).then(async (r) => done({ status: r.status, cache: r.headers.get('X-Mfe-Proxy-Cache'), body: await r.text() }),
                     (e) => done({ error: String(e) }));`,
    url,
  )) as { status?: number; cache?: string | null; body?: string; error?: string };
}

describe('remote code through mfeproxy', () => {
  let cdn: LoopbackCdn;
  let station: Station;
  let home: string;
  before(async () => {
    cdn = await LoopbackCdn.start({ '/remote/throws.js': { body: throwingScript } });
    station = await Station.start();
  });
  after(async () => {
    await station?.stop();
    await cdn?.stop();
  });

  it('runs a remote script and reports its real error message', async () => {
    const outcome = await loadScript(station, viaProxy(cdn.url('/remote/throws.js')));
    assert.equal(outcome.loaded, true);
    assert.equal(outcome.ran, true);
    assert.deepEqual(outcome.errors, ['Error: falha dentro do remoto']);
  });

  it('blocks the same script loaded directly over https', async () => {
    const outcome = await loadScript(station, cdn.url('/remote/throws.js'));
    assert.equal(outcome.ran, false);
    assert.equal(outcome.loaded, false);
    assert.ok(outcome.violations.some((v) => v.startsWith('https://cdn.brisko-cdn.localhost')), String(outcome.violations));
  });

  it('answers fetches with a readable cache header, and refuses http and foreign hosts', async () => {
    const network = await proxyFetch(station, viaProxy(cdn.url('/remote/throws.js')));
    assert.deepEqual(network, { status: 200, cache: 'network', body: throwingScript });

    const plain = await proxyFetch(station, viaProxy(`http://cdn.brisko-cdn.localhost:${cdn.port}/remote/throws.js`));
    assert.equal(plain.status, 403);
    assert.match(plain.body ?? '', /^mfeproxy: host\/scheme nao permitido para "http:\/\/cdn\.brisko-cdn\.localhost:\d+\/remote\/throws\.js" \(allowlist: \*\.brisko\.localhost, \*\.varnoq\.localhost, \*\.brisko-cdn\.localhost, \*\.quelso\.localhost; scheme: https\)$/);

    const foreign = await proxyFetch(station, viaProxy(`https://brisko-cdn.localhost.evil.localhost:${cdn.port}/x.js`));
    assert.equal(foreign.status, 403);
    const empty = await proxyFetch(station, 'mfeproxy://proxy/');
    assert.deepEqual([empty.status, empty.body], [400, 'mfeproxy: URL alvo ausente no path']);
  });

  it('starts from the disk copy when the network is gone', async () => {
    home = await station.stopKeepingFiles();
    const port = cdn.port;
    await cdn.stop();
    station = await Station.start({ home });
    const offline = await proxyFetch(station, viaProxy(`https://cdn.brisko-cdn.localhost:${port}/remote/throws.js`));
    assert.deepEqual(offline, { status: 200, cache: 'disk-fallback', body: throwingScript });
    const outcome = await loadScript(station, viaProxy(`https://cdn.brisko-cdn.localhost:${port}/remote/throws.js`));
    assert.equal(outcome.ran, true);
    const missing = await proxyFetch(station, viaProxy(`https://cdn.brisko-cdn.localhost:${port}/never-fetched.js`));
    assert.equal(missing.status, 502);
    assert.match(missing.body ?? '', /^mfeproxy: fetch falhou: /);
    cdn = await LoopbackCdn.start({}, port);
  });
});
