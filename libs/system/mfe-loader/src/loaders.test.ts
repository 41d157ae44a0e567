import type { MfeEntry } from '@mfe/mfe-registry';
import { describe, expect, it } from 'vitest';
import { loadCapabilityModule } from './loadCapabilityModule';
import { loadRemoteEntryClient } from './loadRemoteEntryClient';
import { registerRemote } from './registerRemote';
import { addFakeRemote, ThrowingModule } from './testing/fakeRemotes';

const Root = () => null;
const feature = { manifest: { id: 'f', name: 'F' }, FeatureRoot: Root };

function entry(overrides: Partial<MfeEntry>): MfeEntry {
  return { id: 'sales', label: 'Vendas', remoteUrl: 'https://cdn.example.com/sales/remoteEntry.js', modulePath: './Feature', ...overrides };
}

describe('registerRemote', () => {
  it('registers once, accepts the same URL again and refuses a different one', () => {
    addFakeRemote('reg_a', {});
    expect(() => registerRemote('', 'x')).toThrow('registerRemote precisa de remoteName e remoteUrl');
    registerRemote('reg_a', 'mfeproxy://proxy/a');
    registerRemote('reg_a', 'mfeproxy://proxy/a');
    expect(() => registerRemote('reg_a', 'mfeproxy://proxy/b')).toThrow(
      'registerRemote: conflito de configuracao para o remote "reg_a". Ja registrado com entry "mfeproxy://proxy/a", recebida URL divergente "mfeproxy://proxy/b". Isso indica drift do mfe-registry — resolva a origem (registry/functional-config), nao registre o mesmo nome com URLs diferentes.',
    );
  });
});

describe('loadRemoteEntryClient', () => {
  it('loads the first exported feature module through the proxied entry', async () => {
    const other = { manifest: { id: 'other' }, FeatureRoot: Root };
    addFakeRemote('sales_a', { './Feature': { helper: 1, feature, other } });
    const loaded = await loadRemoteEntryClient(entry({ remoteName: 'sales_a' }));
    expect(loaded.module).toBe(feature);
    // The proxy step registered the proxied URL: the raw one now conflicts.
    expect(() => registerRemote('sales_a', 'https://cdn.example.com/sales/remoteEntry.js')).toThrow(
      'Ja registrado com entry "mfeproxy://proxy/https%3A%2F%2Fcdn.example.com%2Fsales%2FremoteEntry.js"',
    );
  });

  it('falls back to "./module" when the declared path has no feature', async () => {
    addFakeRemote('sales_b', { './Feature': { nothing: {} }, './module': { default: feature } });
    expect((await loadRemoteEntryClient(entry({ remoteName: 'sales_b' }))).module).toBe(feature);
  });

  it.each<[string, Partial<MfeEntry>, string]>([
    [
      'a functional entry',
      { kind: 'functional', remoteName: 'fn' },
      'MFE "sales" e do kind "functional" e nao pode ser carregado via Module Federation. Use o slot "functional-context" no layout JSON para renderizar dados funcionais.',
    ],
    ['an entry without remote name', { remoteName: undefined }, 'MfeEntry invalido: remoteName, remoteUrl e modulePath sao obrigatorios'],
    [
      'an entry needing a newer schema library',
      { remoteName: 'sales_req', requiresShared: { '@mfe/schema': '>=1.3.0' } },
      'MFE "sales" nao foi carregado: requisito de share scope nao satisfeito.\ncapability "sales" exige @mfe/schema >=1.3.0 e este host provê 1.2.0 — não carregada. Atualize o binário ou publique a capability compatível com ele.',
    ],
  ])('refuses %s', async (_case, overrides, message) => {
    await expect(loadRemoteEntryClient(entry(overrides))).rejects.toThrow(message);
  });

  it('names the first failing candidate as the cause, with its stack', async () => {
    addFakeRemote('sales_c', { './Feature': { nothing: {} }, './module': new ThrowingModule(new Error('boom in module')) });
    const failure = await loadRemoteEntryClient(entry({ remoteName: 'sales_c' })).catch((error: Error) => error);
    expect(String(failure)).toMatch(
      /^Error: Remote sales_c \(\.\/Feature\) nao exporta FeatureModule valido\. Todo MFE deve usar defineFeatureModule e exportar \{ manifest, FeatureRoot \}\. Causa: Error: Modulo Feature carregado mas sem FeatureModule \(manifest \+ FeatureRoot\)\n\s+at /,
    );
    expect(String(failure)).not.toContain('boom in module');

    addFakeRemote('sales_d', { './module': new ThrowingModule(new Error('boom in module')) });
    await expect(loadRemoteEntryClient(entry({ remoteName: 'sales_d', modulePath: 'module' }))).rejects.toThrow(/Causa: Error: boom in module\n\s+at /);
  });
});

describe('loadCapabilityModule', () => {
  const register = () => undefined;

  it('finds the library as the module itself or as its first export with register', async () => {
    const library = { manifest: { id: 'lib' }, register };
    addFakeRemote('lib_a', { './capability': library, './nested': { other: 1, capability: library } });
    await expect(loadCapabilityModule(entry({ remoteName: 'lib_a', modulePath: './capability' }))).resolves.toBe(library);
    await expect(loadCapabilityModule(entry({ remoteName: 'lib_a', modulePath: 'nested' }))).resolves.toBe(library);
  });

  it.each<[string, Partial<MfeEntry>, string]>([
    ['no module path', { remoteName: 'lib_b', modulePath: undefined }, 'capability "sales" inválida: remoteName, remoteUrl e modulePath são obrigatórios em kind "library".'],
    ['a module without register', { remoteName: 'lib_b', modulePath: './plain' }, 'capability "sales": o módulo ./plain de lib_b não exporta register(ctx). Todo remote kind "library" expõe { manifest, register }.'],
    ['an empty module', { remoteName: 'lib_b', modulePath: './empty' }, 'Modulo ./empty nao encontrado em lib_b'],
  ])('refuses %s', async (_case, overrides, message) => {
    addFakeRemote('lib_b', { './plain': { manifest: {} }, './empty': null });
    await expect(loadCapabilityModule(entry(overrides))).rejects.toThrow(message);
  });
});
