import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import fs from 'node:fs/promises';
import https from 'node:https';
import type { AddressInfo } from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import { promisify } from 'node:util';
import { ensureCertificates, startDevBackend, type DevBackendHandle } from '@varnoq/dev-backend';
import { hostBinary } from '../support/paths.ts';
import { waitFor } from '../support/processes.ts';
import { runEntryAgain, shellConfigDir, stationWithDistribution, textOf } from '../support/shellStations.ts';
import { Station } from '../support/station.ts';

const run = promisify(execFile);

const validDistribution = {
  distId: 'torvanis-pdv-e2e',
  productName: 'TORVANIS PDV',
  identifier: 'com.brisko.shop.pdv',
  deeplinkScheme: 'brisko',
  window: { title: 'TORVANIS PDV', width: 1280, height: 800 },
  pairing: { host: 'https://api.brisko.localhost:8443', channelHint: 'pdv' },
  icons: {},
};

/** Runs an async script in the page; `body` ends by calling `done(value)`. */
async function inPage<T>(station: Station, body: string, ...args: unknown[]): Promise<T> {
  return station.driver.executeAsyncScript(`const done = arguments[arguments.length - 1]; ${body}`, ...args);
}

describe('distribution stage with the installed distribution.json', () => {
  let station: Station;
  before(async () => {
    station = await Station.start();
  });
  after(async () => {
    await station?.stop();
  });

  it('shows "Carregando distribuição…", then the stage after it', async () => {
    const gate = await textOf(station.driver, '[data-testid="pairing-screen"]');
    assert.match(gate, /TORVANIS PDV/);
    await runEntryAgain(station.driver);
    await waitFor('the next stage after loading', async () =>
      ((await station.driver.executeScript('return window.__entryTexts')) as string[]).some((t) => t.includes('TORVANIS PDV')),
    );
    const texts = (await station.driver.executeScript('return window.__entryTexts')) as string[];
    assert.equal(texts[0], 'Carregando distribuição…');
    assert.match(texts[texts.length - 1], /Parear TORVANIS PDV/);
    await station.screenshot('shell-boot-pairing-screen');
  });
});

describe('the console bridge', () => {
  let station: Station;
  before(async () => {
    station = await Station.start();
    await textOf(station.driver, '[data-testid="pairing-screen"]');
  });
  after(async () => {
    await station?.stop();
  });

  it('copies console lines and uncaught errors to the host log', async () => {
    await station.driver.executeScript(`
      console.warn('a', { b: 1 });
      console.log('linha', 2, null);
      setTimeout(() => { throw new Error('fora de qualquer handler'); });
      Promise.reject({ motivo: 'rede' });`);
    await waitFor('the bridged lines', () => {
      const lines = station.stdoutLines;
      return (
        lines.includes('[webview:warn] a {"b":1}') &&
        lines.includes('[webview:log] linha 2 null') &&
        lines.some((l) => l.startsWith('[webview:window-error] ') && l.includes('fora de qualquer handler')) &&
        lines.includes('[webview:unhandledrejection] {"motivo":"rede"}')
      );
    });
    assert.ok(station.stdoutLines.includes('[webview:log] [shell-deskhost] bootstrap(): montando React...'));
  });
});

describe('distribution error screen', () => {
  const cases: Array<[string, string | null, (folder: string) => RegExp | string]> = [
    ['a missing file', null, (folder) => `não foi possível ler ${path.join(folder, 'distribution.json')}: No such file or directory (os error 2)`],
    ['a file that is not JSON', 'isto não é json', () => /^distribution\.json inválido: não é JSON \(.+\)$/],
    [
      'an http:// pairing host',
      JSON.stringify({ ...validDistribution, pairing: { host: 'http://api.brisko.localhost:8443' } }),
      () => 'distribution.json inválido: "pairing.host" deve ser URL HTTPS absoluta',
    ],
  ];
  for (const [name, file, expected] of cases) {
    it(`shows the exact message for ${name}`, async () => {
      const { station, folder, stop } = await stationWithDistribution(file);
      try {
        const message = await textOf(station.driver, '[data-testid="distribution-error-message"]');
        const title = await textOf(station.driver, '[data-testid="distribution-error"] h1');
        assert.equal(title, 'Falha ao carregar distribution.json');
        const want = expected(folder);
        if (typeof want === 'string') assert.equal(message, want);
        else assert.match(message, want);
      } finally {
        await stop();
      }
    });
  }
});

describe('an entry chunk that fails', () => {
  let station: Station;
  before(async () => {
    station = await Station.start();
    await textOf(station.driver, '[data-testid="pairing-screen"]');
  });
  after(async () => {
    await station?.stop();
  });

  it('puts "ENTRY ERROR" in the window title and the cause on the page', async () => {
    await runEntryAgain(station.driver, { failChunks: true });
    const title = await waitFor('the entry error title', async () => {
      const t = await station.driver.getTitle();
      return t.includes('ENTRY ERROR') ? t : null;
    });
    assert.match(title, /^Varnoq Shell \(Deskhost\) — ENTRY ERROR: \w+: .+/);
    const report = await textOf(station.driver, 'pre[data-testid="entry-error"]');
    assert.match(report, /^Falha ao carregar o bootstrap do shell-deskhost:\n\n./);
    await station.screenshot('shell-boot-entry-error');
  });
});

/**
 * A loopback HTTPS service under the development domains that answers JSON without any
 * cross-origin header (the development back end sends them on every answer), so only a request
 * made outside the web view can read it.
 */
async function startServiceWithoutCors(): Promise<{ origin: string; close: () => Promise<void> }> {
  const certs = await ensureCertificates();
  const server = https.createServer(
    { cert: await fs.readFile(certs.serverCert), key: await fs.readFile(certs.serverKey) },
    (req, res) => {
      res.writeHead(200, { 'Content-Type': 'application/json' });
      res.end(JSON.stringify({ path: req.url, semCors: true }));
    },
  );
  await new Promise<void>((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    origin: `https://sem-cors.brisko.localhost:${(server.address() as AddressInfo).port}`,
    close: () => new Promise((resolve) => server.close(() => resolve())),
  };
}

describe('fetch through the host HTTP service', () => {
  let station: Station;
  let backend: DevBackendHandle;
  let noCors: Awaited<ReturnType<typeof startServiceWithoutCors>>;
  before(async () => {
    backend = await startDevBackend({ port: 0, control: true, controlPort: 0 });
    noCors = await startServiceWithoutCors();
    station = await Station.start();
    await textOf(station.driver, '[data-testid="pairing-screen"]');
  });
  after(async () => {
    await station?.stop();
    await backend?.close();
    await noCors?.close();
  });

  it('reaches a cross-origin service that sends no CORS headers', async () => {
    const url = `${noCors.origin}/catalogo?x=1`;
    const answer = await inPage<{ status?: number; cors?: string | null; body?: unknown; error?: string }>(
      station,
      `fetch(arguments[0]).then(
         async (r) => done({ status: r.status, cors: r.headers.get('access-control-allow-origin'), body: await r.json() }),
         (e) => done({ error: String(e) }));`,
      url,
    );
    assert.deepEqual(answer, { status: 200, cors: null, body: { path: '/catalogo?x=1', semCors: true } });
    // The web view alone is refused the same answer: it was the host that fetched it.
    const alone = await inPage<string>(
      station,
      `const request = new XMLHttpRequest();
       request.open('GET', arguments[0]);
       request.onload = () => done('read');
       request.onerror = () => done('refused');
       request.send();`,
      url,
    );
    assert.equal(alone, 'refused');
  });

  it('reaches the development back end, which sees the request', async () => {
    const url = `${backend.origin}/mfe-registry.json`;
    const answer = await inPage<{ status?: number; entries?: number; error?: string }>(
      station,
      `fetch(arguments[0]).then(async (r) => done({ status: r.status, entries: (await r.json()).mfes.length }), (e) => done({ error: String(e) }));`,
      url,
    );
    assert.equal(answer.status, 200, JSON.stringify(answer));
    assert.ok((answer.entries ?? 0) > 0);
    const requests = (await (await fetch(`${backend.controlOrigin}/requests?path=/mfe-registry.json`)).json()) as unknown[];
    assert.ok(requests.length >= 1, 'the back end saw the request');
  });

  it('loads the registry through the bridge, and its stored copy when the service fails', async () => {
    const registryUrl = `${backend.services['mfe-registry-api']}/`;
    const load = () =>
      inPage<{ ids?: string[]; error?: string }>(
        station,
        `window.__SHELL_AUTOMATION__.loadMfeRegistry(arguments[0]).then((mfes) => done({ ids: mfes.map((m) => m.id) }), (e) => done({ error: String(e) }));`,
        registryUrl,
      );
    const fresh = await load();
    assert.ok(fresh.ids && fresh.ids.length > 0, JSON.stringify(fresh));
    const fault = await fetch(`${backend.controlOrigin}/faults`, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify({ path: '/mfe-registry.json', mode: 'status', status: 500 }),
    });
    assert.equal(fault.status < 300, true);
    try {
      const failing = await inPage<number>(station, `fetch(arguments[0]).then((r) => done(r.status), () => done(0));`, `${registryUrl}mfe-registry.json`);
      assert.equal(failing, 500);
      assert.deepEqual(await load(), fresh);
    } finally {
      await fetch(`${backend.controlOrigin}/faults`, { method: 'DELETE' });
    }
  });

  it('streams a body and can be aborted', async () => {
    const outcome = await inPage<{ aborted: string; chunks: number; text: string }>(
      station,
      `const controller = new AbortController();
       const pending = fetch(arguments[0], { signal: controller.signal });
       controller.abort();
       const aborted = await pending.then(() => 'resolved', (e) => e.name);
       const r = await fetch(arguments[1]);
       const reader = r.body.getReader();
       let chunks = 0, text = '';
       for (let part = await reader.read(); !part.done; part = await reader.read()) { chunks++; text += new TextDecoder().decode(part.value); }
       done({ aborted, chunks, text });`,
      `${backend.origin}/mfe-registry.json`,
      `${noCors.origin}/fluxo`,
    );
    assert.equal(outcome.aborted, 'AbortError');
    assert.ok(outcome.chunks >= 1);
    assert.deepEqual(JSON.parse(outcome.text), { path: '/fluxo', semCors: true });
  });

  it('fails a request outside the host HTTP scope, and one over plain http', async () => {
    for (const url of ['https://example.com/', `http://sem-cors.brisko.localhost:${new URL(noCors.origin).port}/`]) {
      const answer = await inPage<{ ok: boolean; error?: string }>(
        station,
        `fetch(arguments[0]).then(() => done({ ok: true }), (e) => done({ ok: false, error: e.name }));`,
        url,
      );
      assert.deepEqual(answer, { ok: false, error: 'TypeError' }, url);
    }
  });
});

describe('the SQLite cache in the station file', () => {
  let station: Station | undefined;
  after(async () => {
    await station?.stop();
  });

  const probe = (body: string) => `const probe = window.__SHELL_AUTOMATION__; ${body}`;

  it('keeps a value set through the cache capability in varnoq-cache.db, across a restart', async () => {
    station = await Station.start();
    await textOf(station.driver, '[data-testid="pairing-screen"]');
    const set = await inPage<string>(
      station,
      probe(`const cache = probe.createSqliteCacheCapability();
             cache.set('e2e', 'chave', { texto: 'pão de queijo ☕', n: 42 })
               .then(() => cache.version('e2e')).then(done, (e) => done('falhou: ' + String(e)));`),
    );
    assert.match(set, /^[0-9a-f]{8}$/);
    const dir = shellConfigDir(station);
    const file = path.join(dir, 'varnoq-cache.db');
    const { stdout } = await run('sqlite3', [file, "SELECT value FROM cache WHERE collection = 'e2e' AND key = 'chave';"]);
    assert.equal(stdout.trim(), '{"texto":"pão de queijo ☕","n":42}');

    // Restart: the files of this run, read by a new host process.
    const kept = await fs.mkdtemp(path.join(os.tmpdir(), 'station-kept-'));
    await fs.cp(dir, kept, { recursive: true });
    await station.stop();
    station = await Station.start();
    await textOf(station.driver, '[data-testid="pairing-screen"]');
    await fs.cp(kept, shellConfigDir(station), { recursive: true });
    const after = await inPage<unknown>(
      station,
      probe(`probe.createSqliteCacheCapability().get('e2e', 'chave').then(done, (e) => done('falhou: ' + String(e)));`),
    );
    assert.deepEqual(after, { texto: 'pão de queijo ☕', n: 42 });
    await fs.rm(kept, { recursive: true, force: true });
  });

  it('keeps the persistent shell storage beside the cache table', async () => {
    assert.ok(station);
    const stored = await inPage<string | null>(
      station,
      probe(`const storage = probe.getPersistentShellStorage();
             storage.setItem('mfe_registry_https://registry', '[]').then(() => storage.getItem('mfe_registry_https://registry')).then(done, (e) => done('falhou: ' + String(e)));`),
    );
    assert.equal(stored, '[]');
    const { stdout } = await run('sqlite3', [
      path.join(shellConfigDir(station), 'varnoq-cache.db'),
      "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name;",
    ]);
    assert.deepEqual(stdout.trim().split('\n'), ['cache', 'shell_kv']);
  });
});

describe('distribution.json installed by the build', () => {
  it('sits next to the host binary with the development pairing host', async () => {
    const installed = JSON.parse(await fs.readFile(path.join(path.dirname(hostBinary), 'distribution.json'), 'utf8'));
    assert.equal(installed.pairing.host, 'https://api.brisko.localhost:8443');
  });
});
