import { mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { rspack, type Configuration } from '@rspack/core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import configs from '../samples/rspack.config';
import { REMOTE_ENTRY_FILE, SAMPLE_REMOTES } from '../src/cdn/sampleCatalog';
import { startTestBackend, type TestBackend } from './support/testBackend';

let out: string;
let t: TestBackend;

/** Builds the samples with the real configuration into a temporary folder. */
function build(list: Configuration[]): Promise<void> {
  return new Promise((resolve, reject) => {
    rspack(list, (error, stats) => {
      if (error) return reject(error);
      if (stats?.hasErrors()) return reject(new Error(stats.toString({ all: false, errors: true })));
      resolve();
    });
  });
}

beforeAll(async () => {
  out = mkdtempSync(path.join(tmpdir(), 'dev-backend-built-'));
  await build(configs.map((config) => ({ ...config, output: { ...config.output, path: path.join(out, String(config.name)) } })));
  t = await startTestBackend({ samplesDir: out });
}, 60_000);
afterAll(async () => {
  await t?.close();
  rmSync(out, { recursive: true, force: true });
});

describe('sample micro-frontends', () => {
  it.each(SAMPLE_REMOTES.map((sample) => [sample.id, sample]))('%s builds to one remote entry without its own React', (id, sample) => {
    expect(readdirSync(path.join(out, id))).toEqual([REMOTE_ENTRY_FILE]);
    const code = readFileSync(path.join(out, id, REMOTE_ENTRY_FILE), 'utf8');
    expect(code).toMatch(new RegExp(`var ${sample.remoteName}\\b`));
    expect(code).toContain(JSON.stringify(sample.exposes.name));
    // React's element marker lives in react/jsx-runtime: present only if a copy was bundled.
    expect(code).not.toContain('react.transitional.element');
  });

  it.each([
    ['sample-login', ['shell.auth.session.set', '/auth/v1/login']],
    ['sample-broken', ['falha proposital ao desenhar o painel']],
    ['sample-schema', ['Resumo do caixa', '$data.totalVendas']],
    ['sample-library', ['console.log("[sample-library] register")']],
  ])('keeps what %s is there for in its bundle', (id, texts) => {
    const code = readFileSync(path.join(out, id, REMOTE_ENTRY_FILE), 'utf8');
    for (const text of texts) expect(code).toContain(text);
  });

  it('serves every registry entry of the samples from the CDN as JavaScript', async () => {
    const { mfes } = (await t.request(`${t.backend.services['mfe-registry-api']}/mfe-registry.json`)).json;
    for (const entry of mfes.filter((m: { kind: string }) => m.kind !== 'functional')) {
      const answer = await t.request(entry.remoteUrl);
      expect(answer.status, entry.remoteUrl).toBe(200);
      expect(answer.headers['content-type']).toBe('text/javascript; charset=utf-8');
      expect(answer.text).toContain(`var ${entry.remoteName}`);
    }
  });
});
