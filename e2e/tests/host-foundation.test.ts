import assert from 'node:assert/strict';
import { execFile, spawn, type ChildProcess } from 'node:child_process';
import fs from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import { promisify } from 'node:util';
import { LoopbackCdn } from '../support/cdn.ts';
import { hostBinary } from '../support/paths.ts';
import { OutputLog, startSessionBus, stopProcessGroup, waitFor } from '../support/processes.ts';
import { Station, stationEnvironment } from '../support/station.ts';

const run = promisify(execFile);

/** Top-level X windows whose name is `title`, as xwininfo lists them. */
async function windowsNamed(title: string): Promise<string[]> {
  const { stdout } = await run('xwininfo', ['-root', '-tree']);
  return stdout.split('\n').filter((line) => line.includes(`"${title}"`));
}

describe('the station window', () => {
  let station: Station;
  before(async () => {
    station = await Station.start();
  });
  after(async () => {
    await station?.stop();
  });

  it('carries the product name and opens at 1280 x 800 on the embedded page', async () => {
    const windows = await waitFor('the titled window', () => windowsNamed('TORVANIS PDV').then((w) => (w.length ? w : null)));
    assert.equal(windows.length, 1);
    const rect = await station.driver.manage().window().getRect();
    assert.deepEqual([rect.width, rect.height], [1280, 800]);
    // The embedded index.html, addressed by its folder: the router starts on the route "/".
    assert.equal(await station.driver.getCurrentUrl(), 'app://localhost/');
    assert.equal(await station.driver.getTitle(), 'Varnoq Shell (Deskhost)');
    // The bundle ran under the policy, and the nonce let the page's own style element apply.
    await waitFor('the shell to render', () => station.driver.executeScript('return !!document.querySelector("#root > *")'));
    const styled = await station.driver.executeScript(
      'return [getComputedStyle(document.body).marginTop, getComputedStyle(document.querySelector("*")).boxSizing]',
    );
    assert.deepEqual(styled, ['0px', 'border-box']);
    await station.screenshot('host-foundation-window');
  });

  it('cannot be made smaller than 960 x 600', async () => {
    await station.driver.manage().window().setRect({ width: 500, height: 300 });
    const rect = await station.driver.manage().window().getRect();
    assert.deepEqual([rect.width, rect.height], [960, 600]);
    await station.driver.manage().window().setRect({ width: 1280, height: 800 });
  });

  it('serves index.html for an in-app route and reloads the shell there', async () => {
    await station.driver.get('app://localhost/login');
    await station.driver.navigate().refresh();
    assert.equal(await station.driver.getCurrentUrl(), 'app://localhost/login');
    assert.equal(await station.driver.getTitle(), 'Varnoq Shell (Deskhost)');
    const page = (await station.driver.executeScript(
      'return { lang: document.documentElement.lang, root: !!document.getElementById("root"), bridge: typeof window.__DESKHOST__ }',
    )) as { lang: string; root: boolean; bridge: string };
    assert.deepEqual(page, { lang: 'pt-BR', root: true, bridge: 'object' });
  });

  // A page navigating away: by a script setting the location (the navigation starts in a later
  // task) and by a link (it starts at once).
  const awayBy = [
    ['a script', 'location.href = away;'],
    [
      'a link',
      `const link = document.createElement('a');
       link.href = away;
       document.body.appendChild(link);
       link.click();
       link.remove();`,
    ],
  ] as const;
  for (const [how, navigate] of awayBy) {
    it(`keeps navigation by ${how} inside the application origin: an allow-listed server is never asked`, async () => {
      const cdn = await LoopbackCdn.start({ '/page.html': { body: '<p>fora</p>', type: 'text/html' } });
      try {
        const away = cdn.url('/page.html');
        const refusal = `[navigation] refused ${new URL(away).origin}`;
        const refusals = () => station.stdoutLines.filter((line) => line === refusal).length;
        const before = refusals();
        await station.driver.executeScript(
          `const away = arguments[0];
           window.__sameDocument = true;
           ${navigate}`,
          away,
        );
        // The host decides before anything is asked of the server: once it has logged the
        // refusal, the server can no longer receive the navigation.
        await waitFor('the refused navigation in the host log', () => refusals() > before);
        assert.match(await station.driver.getCurrentUrl(), /^app:\/\/localhost\//);
        assert.equal(await station.driver.executeScript('return window.__sameDocument'), true);
        assert.deepEqual(cdn.requests, []);
      } finally {
        await cdn.stop();
      }
    });
  }

  it('enforces the content security policy on inline and foreign scripts', async () => {
    const outcome = (await station.driver.executeAsyncScript(`
      const done = arguments[arguments.length - 1];
      const violations = [];
      // Policy reports are queued apart from the script's "error": answer once both are in
      // (bounded, so a missing report shows in the outcome).
      let failed = false;
      const report = () => done({ inlineRan: window.__inlineRan === true, violations });
      const reported = () =>
        violations.some((v) => v.startsWith('script-src') && v.endsWith('inline')) &&
        violations.some((v) => v.includes('https://mfe.brisko-cdn.localhost'));
      document.addEventListener('securitypolicyviolation', (e) => {
        violations.push(e.violatedDirective + ' ' + e.blockedURI);
        if (failed && reported()) report();
      });
      const inline = document.createElement('script');
      inline.textContent = 'window.__inlineRan = true;';
      document.body.appendChild(inline);
      const foreign = document.createElement('script');
      foreign.src = 'https://mfe.brisko-cdn.localhost:8443/mfe/sample/remoteEntry.js';
      foreign.onerror = () => {
        failed = true;
        if (reported()) report();
        else setTimeout(report, 5000);
      };
      foreign.onload = () => done({ inlineRan: window.__inlineRan === true, violations, loaded: true });
      document.body.appendChild(foreign);
    `)) as { inlineRan: boolean; violations: string[]; loaded?: boolean };
    assert.equal(outcome.inlineRan, false);
    assert.equal(outcome.loaded, undefined);
    assert.ok(outcome.violations.some((v) => v.startsWith('script-src') && v.endsWith('inline')), String(outcome.violations));
    assert.ok(outcome.violations.some((v) => v.includes('https://mfe.brisko-cdn.localhost')), String(outcome.violations));
  });
});

describe('host commands from the page', () => {
  let station: Station;
  before(async () => {
    station = await Station.start();
  });
  after(async () => {
    await station?.stop();
  });

  it('host_name answers the machine host name', async () => {
    assert.deepEqual(await station.invoke('host_name'), { ok: true, value: os.hostname() });
  });

  it('webview_log writes exactly one line per call, control characters escaped', async () => {
    const cases = [
      { level: 'warn', message: 'a b', line: '[webview:warn] a b' },
      { level: '', message: 'sem nível', line: '[webview:] sem nível' },
      { level: 'window-error', message: 'café ☕', line: '[webview:window-error] café ☕' },
      { level: 'error', message: '\u001b[2Jtwo\n[webview:info] forged', line: '[webview:error] \\x1b[2Jtwo\\n[webview:info] forged' },
    ];
    for (const c of cases) {
      assert.deepEqual(await station.invoke('webview_log', { level: c.level, message: c.message }), { ok: true, value: null });
    }
    await waitFor('the log lines', () => cases.every((c) => station.stdoutLines.includes(c.line)));
    assert.ok(!station.stdoutLines.includes('[webview:info] forged'), 'a page message forged a log line');
  });

  it('keeps the host log in an owner-only file under the state folder, with the same lines', async () => {
    // Started from the desktop menu, a station has no terminal: this file is its log.
    const file = path.join(station.home, 'state', 'com.brisko.shop.pdv', 'logs', 'host.log');
    const marker = `kept-log-marker-${process.pid}\n[webview:info] forged`;
    await station.invoke('webview_log', { level: 'info', message: marker });
    const expected = `[webview:info] kept-log-marker-${process.pid}\\n[webview:info] forged`;
    const lines = await waitFor('the line in the kept log', async () => {
      const text = await fs.readFile(file, 'utf8').catch(() => '');
      return text.split('\n').includes(expected) ? text.split('\n') : null;
    });
    assert.ok(!lines.includes('[webview:info] forged'), 'a page message forged a line in the kept log');
    assert.ok(station.stdoutLines.includes(expected), 'the terminal shows the same line');
    assert.equal((await fs.stat(file)).mode & 0o777, 0o600);
    assert.equal((await fs.stat(path.dirname(file))).mode & 0o777, 0o700);
  });

  it('webview_log refuses a missing or non-text argument with the channel argument error', async () => {
    const missing = await station.invoke('webview_log', { level: 'log' });
    assert.equal(missing.ok, false);
    assert.match(String(missing.error), /invalid args `message` for command `webview_log`/);
    const wrongType = await station.invoke('webview_log', { level: 7, message: 'x' });
    assert.match(String(wrongType.error), /invalid args `level` for command `webview_log`: expected a string/);
  });

  it('read_distribution answers the installed file unchanged', async () => {
    const expected = await fs.readFile(path.join(path.dirname(hostBinary), 'distribution.json'), 'utf8');
    assert.deepEqual(await station.invoke('read_distribution'), { ok: true, value: expected });
  });

  it('refuses a message nested too deeply or malformed, and keeps answering', async () => {
    // Straight onto the channel, as a hostile page would post it: ~200 KB of brackets.
    const answers = (await station.driver.executeAsyncScript(`
      const done = arguments[arguments.length - 1];
      const channel = window.webkit.messageHandlers.deskhost;
      const post = (text) => channel.postMessage(text).then((reply) => JSON.parse(reply), (error) => ({ thrown: String(error) }));
      (async () => {
        const deep = await post('{"cmd":"host_name","args":' + '['.repeat(100000) + ']'.repeat(100000) + '}');
        const unbalanced = await post('['.repeat(200000));
        const malformed = await post('not json');
        const notText = await post({ cmd: 'host_name' });
        done({ deep, unbalanced, malformed, notText });
      })();
    `)) as Record<string, unknown>;
    const tooDeep = { ok: false, error: 'invoke message nested too deeply (more than 512 levels)' };
    const malformed = { ok: false, error: 'malformed invoke message' };
    assert.deepEqual(answers, { deep: tooDeep, unbalanced: tooDeep, malformed, notText: malformed });
    // The host lived through it and still answers.
    assert.deepEqual(await station.invoke('host_name'), { ok: true, value: os.hostname() });
  });

  it('refuses unknown commands', async () => {
    for (const command of ['nope', 'plugin:shell|open', 'HOST_NAME']) {
      const answer = await station.invoke(command);
      assert.deepEqual(answer, { ok: false, error: `command ${command} not found` });
    }
  });

  // A page the window left can keep running beside its successor; this is what it does once told
  // it was left (the event a navigation sends it), checked here without leaving the page.
  it('a page that was left asks the host for nothing more and takes its screens down', async () => {
    await waitFor('the shell to render', () => station.driver.executeScript('return !!document.querySelector("#root > *")'));
    const answer = await station.driver.executeAsyncScript(`
      const done = arguments[arguments.length - 1];
      window.dispatchEvent(new PageTransitionEvent('pagehide', { persisted: false }));
      window.__DESKHOST__.invoke('host_name').then((value) => done({ ok: true, value }), (error) => done({ ok: false, error: String(error) }));
    `);
    assert.deepEqual(answer, { ok: false, error: 'deskhost: this page has ended' });
    await waitFor('the screens taken down', () => station.driver.executeScript('return document.getElementById("root").childElementCount === 0'));
    // A new document speaks to the host again.
    await station.driver.navigate().refresh();
    assert.deepEqual(await station.invoke('host_name'), { ok: true, value: os.hostname() });
  });
});

describe('read_distribution without a distribution.json', () => {
  let station: Station;
  let folder: string;
  before(async () => {
    folder = await fs.mkdtemp(path.join(os.tmpdir(), 'station-bin-'));
    await fs.copyFile(hostBinary, path.join(folder, 'shell-deskhost'));
    await fs.chmod(path.join(folder, 'shell-deskhost'), 0o755);
    station = await Station.start({ binary: path.join(folder, 'shell-deskhost') });
  });
  after(async () => {
    await station?.stop();
    await fs.rm(folder, { recursive: true, force: true });
  });

  it('rejects with the read failure naming the resolved path', async () => {
    const answer = await station.invoke('read_distribution');
    assert.deepEqual(answer, {
      ok: false,
      error: `não foi possível ler ${path.join(folder, 'distribution.json')}: No such file or directory (os error 2)`,
    });
  });
});

describe('single instance and deep links', () => {
  let station: Station;
  before(async () => {
    station = await Station.start({ args: ['brisko://pair?qr=start'] });
    await station.driver.executeAsyncScript(`
      const done = arguments[arguments.length - 1];
      window.__links = [];
      window.__DESKHOST__.listen('deep-link://new-url', (e) => window.__links.push(e.payload)).then(() => done());
    `);
  });
  after(async () => {
    await station?.stop();
  });

  const links = async () => (await station.driver.executeScript('return window.__links')) as string[][];
  /**
   * Hands over one more link and answers the links seen once it has arrived: the host forwards
   * launches in order, so anything an earlier launch emitted has arrived by then.
   */
  const linksAfterMarker = async (marker: string) => {
    const again = await station.launchAgain([marker]);
    assert.equal(again.code, 0, again.stderr);
    return waitFor(`the marker link ${marker}`, async () => {
      const seen = await links();
      return seen.at(-1)?.[0] === marker ? seen : null;
    });
  };

  it('the start-up link is what get_current answers', async () => {
    assert.deepEqual(await station.invoke('plugin:deep-link|get_current'), { ok: true, value: ['brisko://pair?qr=start'] });
  });

  it('a second launch with a link hands it over once and exits 0', async () => {
    const second = await station.launchAgain(['brisko://pair?qr=x']);
    assert.equal(second.code, 0);
    await waitFor('the forwarded link', async () => (await links()).length === 1);
    assert.deepEqual(await station.invoke('plugin:deep-link|get_current'), { ok: true, value: ['brisko://pair?qr=x'] });
    assert.deepEqual(await linksAfterMarker('brisko://pair?qr=after-x'), [['brisko://pair?qr=x'], ['brisko://pair?qr=after-x']]);
    assert.equal((await windowsNamed('TORVANIS PDV')).length, 1, 'no second window');
  });

  it('launches without exactly one link of the configured scheme emit nothing', async () => {
    const launches = [[], ['brisko://a', 'brisko://b'], ['https://brisko.localhost/pair'], ['not a url']];
    const before = await links();
    for (const args of launches) {
      const again = await station.launchAgain(args);
      assert.equal(again.code, 0, `launch with ${JSON.stringify(args)}`);
    }
    assert.deepEqual(await linksAfterMarker('brisko://pair?qr=after-none'), [...before, ['brisko://pair?qr=after-none']]);
  });

  it('registers the deep-link scheme with the desktop for this user', async () => {
    const mimeapps = await fs.readFile(path.join(station.home, 'config', 'mimeapps.list'), 'utf8');
    assert.match(mimeapps, /x-scheme-handler\/brisko=com\.brisko\.shop\.pdv\.desktop/);
    const entry = await fs.readFile(path.join(station.home, 'data', 'applications', 'com.brisko.shop.pdv.desktop'), 'utf8');
    assert.match(entry, /^Exec=".*shell-deskhost" %u$/m);
    assert.match(entry, /^MimeType=x-scheme-handler\/brisko;$/m);
  });
});

describe('a fatal start-up error', () => {
  let home: string;
  let stopBus: () => void;
  let host: ChildProcess | undefined;
  before(async () => {
    home = await fs.mkdtemp(path.join(os.tmpdir(), 'station-'));
  });
  after(async () => {
    if (host) await stopProcessGroup(host);
    stopBus?.();
    await fs.rm(home, { recursive: true, force: true });
  });

  it('ends the host with status 101 and the reason on standard error when the data folder is a file', async () => {
    // The desktop entry that registers the deep links cannot be written under a file: the setup
    // hook fails before the station can run.
    const env = stationEnvironment(home);
    const data = env.XDG_DATA_HOME!;
    await fs.writeFile(data, 'not a folder');
    await fs.mkdir(env.XDG_RUNTIME_DIR!, { recursive: true, mode: 0o700 });
    const bus = await startSessionBus(env);
    stopBus = bus.stop;
    host = spawn(hostBinary, [], { env: { ...env, DBUS_SESSION_BUS_ADDRESS: bus.address }, stdio: ['ignore', 'ignore', 'pipe'], detached: true });
    const errors = new OutputLog(host, 'stderr');
    // Its standard error read to the end: "close" comes after the exit and the last output.
    const closed = new Promise<number | null>((resolve) => host!.once('close', resolve));
    // A host that started after all would run until stopped: it gets a bounded time to fail.
    const guard = setTimeout(() => host?.kill('SIGKILL'), 60_000);
    const status = await closed;
    clearTimeout(guard);
    assert.equal(status, 101, errors.all);
    const reason = `error while running setup hook: cannot create ${path.join(data, 'applications')}: Not a directory`;
    assert.ok(errors.lines().includes(reason), errors.all);
  });
});
