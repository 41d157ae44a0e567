import assert from 'node:assert/strict';
import fs from 'node:fs/promises';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import { installedVersion } from '@mfe/mfe-loader/shared-modules';
import { startDevBackend, type DevBackendHandle } from '@varnoq/dev-backend';
import { LoopbackCdn, viaProxy } from '../support/cdn.ts';
import { repoRoot } from '../support/paths.ts';
import { waitFor } from '../support/processes.ts';
import { Station } from '../support/station.ts';

interface RemoteLoad {
  error?: string;
  manifestId?: string;
  hasFeatureRoot?: boolean;
  reactVersions?: string[];
  reactProvider?: string;
  proxiedScripts?: { src: string; crossOrigin: string | null }[];
}

/**
 * Registers a remote with the page's own federation instance (host "shell", as the shell's build
 * creates it) and loads one of its modules, the way the shell's loader does; nothing is added to
 * the shell for the test. A remote takes its shared modules synchronously, so the shell loads every
 * one of them before its first remote (the paired runtime's imports); this page is not paired, so
 * the test loads them the same way first.
 */
async function loadThroughShellRuntime(station: Station, remoteName: string, entry: string, exposed: string): Promise<RemoteLoad> {
  return station.driver.executeAsyncScript(
    `const [remoteName, entry, exposed, done] = arguments;
     const shell = (window.__FEDERATION__?.__INSTANCES__ ?? []).find((instance) => instance.name === 'shell');
     if (!shell) { done({ error: 'no federation instance "shell" on the page' }); return; }
     // The runtime removes a remote's script element once it ran: watch them as they arrive.
     const proxiedScripts = [];
     const watch = new MutationObserver((changes) => changes.forEach((change) => change.addedNodes.forEach((node) => {
       if (node.tagName === 'SCRIPT' && node.src.startsWith('mfeproxy://')) proxiedScripts.push({ src: node.src, crossOrigin: node.getAttribute('crossorigin') });
     })));
     watch.observe(document, { childList: true, subtree: true });
     const shared = Promise.all(Object.keys(shell.options.shared ?? {}).map((name) => shell.loadShare(name)));
     shared.then(() => {
       shell.registerRemotes([{ name: remoteName, entry }]);
       return shell.loadRemote(remoteName + '/' + exposed);
     }).finally(() => watch.disconnect()).then((module) => {
       const feature = Object.values(module ?? {}).find((value) => value && value.manifest && value.FeatureRoot);
       const react = shell.shareScopeMap.default.react ?? {};
       const versions = Object.keys(react);
       done({
         manifestId: feature?.manifest.id,
         hasFeatureRoot: typeof feature?.FeatureRoot === 'function',
         reactVersions: versions,
         reactProvider: versions.length ? react[versions[0]].from : undefined,
         proxiedScripts,
       });
     }, (error) => done({ error: String(error && error.message || error) }));`,
    remoteName,
    entry,
    exposed,
  );
}

async function filesUnder(folder: string): Promise<string[]> {
  const entries = await fs.readdir(folder, { recursive: true, withFileTypes: true }).catch(() => []);
  return entries.filter((entry) => entry.isFile()).map((entry) => path.join(entry.parentPath, entry.name));
}

async function waitForShellRuntime(station: Station): Promise<void> {
  await waitFor('the federation instance "shell"', async () =>
    station.driver.executeScript('return (window.__FEDERATION__?.__INSTANCES__ ?? []).some((i) => i.name === "shell")'),
  );
}

describe('remote micro-frontends in the real host', () => {
  const sampleEntry = path.join(repoRoot, 'tools', 'dev-backend', 'samples', 'dist', 'sample-feature', 'remoteEntry.js');
  let backend: DevBackendHandle | undefined;
  let cdn: LoopbackCdn;
  let station: Station | undefined;
  let featureUrl: string;
  let restartedHome: string | undefined;

  before(async () => {
    await fs.access(sampleEntry).catch(() => {
      throw new Error(`the sample remotes are not built: npm run build:samples -w @varnoq/dev-backend (${sampleEntry})`);
    });
    backend = await startDevBackend({ port: 0 });
    featureUrl = `${backend.services['mfe-cdn']}/mfe/sample-feature/remoteEntry.js`;
    cdn = await LoopbackCdn.start({
      '/broken/remoteEntry.js': { body: 'throw new Error("remoto quebrado na carga: falha proposital");' },
    });
    station = await Station.start();
    await waitForShellRuntime(station);
  });
  after(async () => {
    await station?.stop();
    await backend?.close();
    await cdn?.stop();
    if (restartedHome) await fs.rm(restartedHome, { recursive: true, force: true });
  });

  it('loads a feature through mfeproxy with the shell’s React as the one singleton', async () => {
    const loaded = await loadThroughShellRuntime(station!, 'sample_feature', viaProxy(featureUrl), 'module');
    assert.equal(loaded.error, undefined);
    assert.equal(loaded.manifestId, 'sample-feature');
    assert.equal(loaded.hasFeatureRoot, true);
    // The shell offers React under the version installed for it; the remote sees that copy alone.
    assert.deepEqual(loaded.reactVersions, [installedVersion('react', path.join(repoRoot, 'apps', 'shells', 'shell-deskhost'))]);
    assert.equal(loaded.reactProvider, 'shell');
    assert.deepEqual(loaded.proxiedScripts, [{ src: viaProxy(featureUrl), crossOrigin: 'anonymous' }]);
    await waitFor('the script plug-in in the host log', () =>
      station!.stdoutLines.some((line) => line.includes('[cors-plugin] createScript hook chamado para') && line.includes('mfeproxy://')),
    );
    const cached = await filesUnder(path.join(station!.home, 'cache'));
    assert.ok(cached.some((file) => file.includes('mfe-assets')), `no proxy copy under the station's cache: ${cached.join(', ')}`);
  });

  it('reports the real error of a remote script that throws in the host log', async () => {
    const loaded = await loadThroughShellRuntime(station!, 'broken_remote', viaProxy(cdn.url('/broken/remoteEntry.js')), 'module');
    assert.ok(loaded.error, 'a remote entry that throws does not load');
    await waitFor('the remote’s own message in the host log', () =>
      station!.stdoutLines.some((line) => line.includes('remoto quebrado na carga: falha proposital')),
    );
    assert.ok(!station!.stdoutLines.some((line) => line.includes('Script error.')));
  });

  it('loads the same feature from the disk copy after a restart without the back end', async () => {
    const home = await station!.stopKeepingFiles();
    restartedHome = home;
    station = undefined;
    await backend!.close();
    backend = undefined;
    station = await Station.start({ home });
    await waitForShellRuntime(station);
    const loaded = await loadThroughShellRuntime(station, 'sample_feature', viaProxy(featureUrl), 'module');
    assert.equal(loaded.error, undefined);
    assert.equal(loaded.manifestId, 'sample-feature');
  });
});
