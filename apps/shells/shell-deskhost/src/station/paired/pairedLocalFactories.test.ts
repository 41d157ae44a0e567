import type { ICacheCapability } from '@mfe/interface';
import { applyThemeCapabilityBindings, createCapabilityRegistry } from '@mfe/shell-runtime';
import { expect, it, onTestFinished } from 'vitest';
import { FakeDeskhost } from '../../testing/fakeDeskhost';
import { pairedLocalFactories } from './pairedLocalFactories';

const registry = createCapabilityRegistry();

/** What a boot does with a theme that binds the collection cache. */
function bindCache(): ICacheCapability {
  applyThemeCapabilityBindings({ registry, bindings: { cache: { use: 'cache-sqlite' } }, localFactories: pairedLocalFactories });
  return registry.require<ICacheCapability>('cache');
}

it('gives the boot after a failed opening a cache that opens on its own', async () => {
  const host = new FakeDeskhost();
  onTestFinished(host.install());
  const heal = host.failing('plugin:sql|load', 'sql: cannot open varnoq-cache.db: disk I/O error');
  const failed = bindCache();
  await expect(failed.get('c', 'k')).rejects.toBe('sql: cannot open varnoq-cache.db: disk I/O error');
  heal();
  // A forced reload binds the theme again.
  const reloaded = bindCache();
  await reloaded.set('c', 'k', { ok: true });
  await expect(reloaded.get('c', 'k')).resolves.toEqual({ ok: true });
  await expect(failed.get('c', 'k')).rejects.toBe('sql: cannot open varnoq-cache.db: disk I/O error');
});
