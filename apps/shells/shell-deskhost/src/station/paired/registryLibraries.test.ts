import type { MfeEntry } from '@mfe/mfe-registry';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { absoluteRemoteUrls, loadRegistryLibraries, type LibraryLoading } from './registryLibraries';

const library = (id: string, extra: Partial<MfeEntry> = {}): MfeEntry => ({
  id,
  label: id,
  kind: 'library',
  remoteName: `${id}_remote`,
  remoteUrl: `https://cdn.t.example/${id}/remoteEntry.js`,
  ...extra,
});

describe('absoluteRemoteUrls', () => {
  it('puts the origin in front of paths only', () => {
    const entries = [
      library('a', { remoteUrl: '/mfe/a/remoteEntry.js' }),
      library('b'),
      { id: 'f', label: 'f', kind: 'functional', remoteUrl: '/api/functional-configs/f' } as MfeEntry,
    ];
    expect(absoluteRemoteUrls(entries, 'https://api.t.example').map((entry) => entry.remoteUrl)).toEqual([
      'https://api.t.example/mfe/a/remoteEntry.js',
      'https://cdn.t.example/b/remoteEntry.js',
      'https://api.t.example/api/functional-configs/f',
    ]);
    expect(absoluteRemoteUrls(entries, null)[0]?.remoteUrl).toBe('/mfe/a/remoteEntry.js');
  });
});

describe('loadRegistryLibraries', () => {
  afterEach(() => vi.restoreAllMocks());

  const logs = () => {
    const lines: string[] = [];
    for (const level of ['info', 'warn', 'error'] as const) {
      vi.spyOn(console, level).mockImplementation((...parts: unknown[]) => {
        lines.push(`${level}: ${parts.map((part) => (part instanceof Error ? part.message : String(part))).join(' ')}`);
      });
    }
    return lines;
  };

  it('loads libraries one after the other in registry order, logs each outcome and skips the failures', async () => {
    const lines = logs();
    const events: string[] = [];
    const loading: LibraryLoading = {
      async load(entry) {
        events.push(`load ${entry.id} start`);
        await new Promise((resolve) => setTimeout(resolve, entry.id === 'first' ? 20 : 0));
        events.push(`load ${entry.id} end`);
        if (entry.id.startsWith('broken')) throw new Error(`${entry.id} threw`);
        return { id: entry.id };
      },
      register(entry) {
        events.push(`register ${entry.id}`);
        if (entry.id === 'refused') return { report: null, refused: ['@mfe/schema 1.2.0 não satisfaz >=1.3.0'] };
        return { report: { id: entry.id, registered: { nodes: [], fieldTypes: [], formInputs: [], layoutParts: [], services: [] }, errors: ['e1'], warnings: ['w1'] }, refused: [] };
      },
      cancelled: () => false,
    };
    await loadRegistryLibraries(
      [
        library('first'),
        { id: 'feature', label: 'feature', remoteName: 'x', remoteUrl: 'https://cdn/x.js' },
        library('nameless', { remoteName: undefined }),
        library('broken-declared', { provides: { nodes: ['n'] } }),
        library('broken-plain'),
        library('refused'),
      ],
      loading,
    );
    expect(events).toEqual([
      'load first start',
      'load first end',
      'register first',
      'load broken-declared start',
      'load broken-declared end',
      'load broken-plain start',
      'load broken-plain end',
      'load refused start',
      'load refused end',
      'register refused',
    ]);
    expect(lines).toEqual([
      'error: [shell-deskhost] e1',
      'warn: [shell-deskhost] w1',
      "info: [shell-deskhost] library 'first' carregada + registrada",
      'error: [shell-deskhost] library remote "broken-declared_remote" não inicializado: broken-declared threw',
      'warn: [shell-deskhost] library remote "broken-plain_remote" não inicializado: broken-plain threw',
      'warn: [shell-deskhost] capability "refused" recusada: @mfe/schema 1.2.0 não satisfaz >=1.3.0',
    ]);
  });

  it('stops before registering anything once its boot was superseded', async () => {
    logs();
    let cancelled = false;
    const register = vi.fn(() => ({ report: null, refused: [] }));
    await loadRegistryLibraries([library('a'), library('b')], {
      load: async () => {
        cancelled = true;
        return {};
      },
      register,
      cancelled: () => cancelled,
    });
    expect(register).not.toHaveBeenCalled();
  });
});
