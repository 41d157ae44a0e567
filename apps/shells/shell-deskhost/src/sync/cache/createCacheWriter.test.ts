import { describe, expect, it } from 'vitest';
import { createSqliteCacheCapability } from '../../cache/createSqliteCacheCapability';
import { cacheRows, useFakeDeskhost } from '../../testing/useFakeDeskhost';
import type { ServerEvent } from '../protocol/syncProtocol';
import { createCacheWriter, matchesScope } from './createCacheWriter';

const currentHost = useFakeDeskhost();
const rows = (collection: string) => cacheRows(currentHost(), collection);

function writer() {
  return createCacheWriter(createSqliteCacheCapability(), matchesScope, () => 'sku');
}

const F = 'catalog.products';
const begin = (flow = F, projectionVersion = 1): ServerEvent => ({ type: 'snapshot-begin', flow, projectionVersion });
const up = (id: string, doc: Record<string, unknown>, mark?: string, flow = F): ServerEvent => ({ type: 'upsert', flow, id, doc: { id, ...doc }, mark });
const end = (mark: string, flow = F): ServerEvent => ({ type: 'snapshot-end', flow, mark });
const rm = (id: string, mark: string, flow = F): ServerEvent => ({ type: 'remove', flow, id, mark });

describe('createCacheWriter on the SQLite cache', () => {
  it('writes a snapshot at its end, then live changes, with the mark after each', async () => {
    const w = writer();
    await w.applyBatch('products', [begin(), up('p1', { sku: 'A' }), up('p2', { sku: 'B' })]);
    expect(rows('products')).toEqual({});
    await w.apply('products', end('m1'));
    const p1 = { id: 'p1', sku: 'A' };
    const p2 = { id: 'p2', sku: 'B' };
    expect(rows('products')).toMatchObject({ __all__: [p1, p2], p1, A: p1, p2, B: p2, __sync_meta__: { projectionVersion: 1, mark: 'm1' } });
    await w.apply('products', up('p1', { sku: 'A', price: 3 }, 'm2'));
    await w.apply('products', up('p3', { sku: 'C' }, 'm3'));
    expect(rows('products').__all__).toEqual([{ ...p1, price: 3 }, p2, { id: 'p3', sku: 'C' }]);
    expect(await w.meta('products', F)).toEqual({ projectionVersion: 1, mark: 'm3' });
  });

  it('an upsert that changes the key field moves the row of the old value to the new one', async () => {
    const w = writer();
    await w.applyBatch('products', [begin(), up('p1', { sku: 'A' }), end('m1'), up('p1', { sku: 'Z' }, 'm2')]);
    const r = rows('products');
    expect(r.A).toBeUndefined();
    expect(r.Z).toEqual({ id: 'p1', sku: 'Z' });
  });

  it('a snapshot that omits a stored document removes its rows at its end, not before', async () => {
    const w = writer();
    await w.applyBatch('products', [begin(), up('p1', { sku: 'A' }), up('p2', { sku: 'B' }), end('m1')]);
    await w.applyBatch('products', [begin(), up('p1', { sku: 'A' })]);
    expect(rows('products').p2).toBeDefined();
    await w.apply('products', end('m2'));
    const r = rows('products');
    expect(r.p2).toBeUndefined();
    expect(r.B).toBeUndefined();
    expect(r.__all__).toEqual([{ id: 'p1', sku: 'A' }]);
  });

  it('a remove of an id that is not stored invalidates that key and leaves "__all__" alone', async () => {
    const w = writer();
    await w.applyBatch('products', [begin(), up('p1', { sku: 'A' }), end('m1')]);
    await createSqliteCacheCapability().set('products', 'ghost', { stale: true });
    await w.apply('products', rm('ghost', 'm2'));
    const r = rows('products');
    expect(r.ghost).toBeUndefined();
    expect(r.__all__).toEqual([{ id: 'p1', sku: 'A' }]);
    expect(r.__sync_meta__).toMatchObject({ mark: 'm2' });
  });

  it('a purge removes the documents in scope and those without the scope field, and keeps the mark', async () => {
    const w = writer();
    await w.applyBatch('stock', [
      begin('inventory.stock'),
      up('s1', { sku: 'A', store: 'S1' }, undefined, 'inventory.stock'),
      up('s2', { sku: 'B', store: 'S2' }, undefined, 'inventory.stock'),
      up('s3', { sku: 'C' }, undefined, 'inventory.stock'),
      end('m1', 'inventory.stock'),
      { type: 'purge', flow: 'inventory.stock', scope: { store: 'S1' }, reason: 'moved' },
    ]);
    const r = rows('stock');
    expect(r.__all__).toEqual([{ id: 's2', sku: 'B', store: 'S2' }]);
    expect(Object.keys(r).sort()).toEqual(['B', '__all__', '__sync_meta__', '__sync_owners__', 's2']);
    expect(r.__sync_meta__).toMatchObject({ mark: 'm1' });
  });

  it('a batch of 50 live upserts writes "__all__" once and the meta once', async () => {
    const w = writer();
    await w.applyBatch('products', [begin(), end('m0')]);
    const before = currentHost().calls.length;
    await w.applyBatch(
      'products',
      Array.from({ length: 50 }, (_, i) => up(`p${i}`, { sku: `S${i}` }, `m${i + 1}`)),
    );
    const keysSet = currentHost().calls
      .slice(before)
      .filter((c) => c.command === 'plugin:sql|execute' && String(c.args.query).startsWith('INSERT'))
      .map((c) => (c.args.values as unknown[])[1]);
    expect(keysSet.filter((k) => k === '__all__')).toHaveLength(1);
    expect(keysSet.filter((k) => k === '__sync_meta__')).toHaveLength(1);
    expect(rows('products').__sync_meta__).toMatchObject({ mark: 'm50' });
    expect((rows('products').__all__ as unknown[]).length).toBe(50);
  });

  it('a batch ends with the same rows as the same events applied one by one', async () => {
    const events: ServerEvent[] = [
      begin(),
      up('p1', { sku: 'A' }),
      up('p2', { sku: 'B' }),
      end('m1'),
      up('p3', { sku: 'C' }, 'm2'),
      rm('p1', 'm3'),
      up('p2', { sku: 'B2' }, 'm4'),
      { type: 'purge', flow: F, scope: { sku: 'C' }, reason: 'x' },
      up('p4', { sku: 'D' }, 'm5'),
    ];
    await writer().applyBatch('batched', events);
    const single = writer();
    for (const event of events) await single.apply('single', event);
    expect(rows('batched')).toEqual(rows('single'));
  });

  it('a reset empties the collection, documents, "__all__" and meta', async () => {
    const w = writer();
    await w.applyBatch('products', [begin(), up('p1', { sku: 'A' }), end('m1'), { type: 'reset', flow: F, reason: 'r' }]);
    expect(rows('products')).toEqual({});
    expect(await w.meta('products', F)).toBeNull();
  });

  it('fails snapshot-end without snapshot-begin', async () => {
    await expect(writer().apply('products', end('m1'))).rejects.toThrow('snapshot-end sem snapshot-begin em products');
  });
});

describe('createCacheWriter: faults it must not have', () => {
  it('keeps snapshot state, meta and resets per flow when two flows feed one collection', async () => {
    const w = writer();
    await w.applyBatch('items', [begin('a'), up('a1', { sku: 'A1' }, undefined, 'a'), end('ma', 'a')]);
    await w.applyBatch('items', [begin('b'), up('b1', { sku: 'B1' }, undefined, 'b')]);
    // A change of flow a while b's snapshot is open goes to the store, not into b's snapshot.
    await w.apply('items', up('a2', { sku: 'A2' }, 'ma2', 'a'));
    await w.apply('items', end('mb', 'b'));
    expect((rows('items').__all__ as Array<{ id: string }>).map((d) => d.id)).toEqual(['a1', 'a2', 'b1']);
    expect(await w.meta('items', 'a')).toEqual({ projectionVersion: 1, mark: 'ma2' });
    expect(await w.meta('items', 'b')).toEqual({ projectionVersion: 1, mark: 'mb' });

    // A fresh snapshot of b that is empty drops b's documents only.
    await w.applyBatch('items', [begin('b'), end('mb2', 'b')]);
    expect((rows('items').__all__ as Array<{ id: string }>).map((d) => d.id)).toEqual(['a1', 'a2']);
    // A reset of a keeps b's meta and nothing of a.
    await w.apply('items', { type: 'reset', flow: 'a', reason: 'projection-version' });
    const r = rows('items');
    expect(r.__all__).toEqual([]);
    expect(r.a1).toBeUndefined();
    expect(await w.meta('items', 'a')).toBeNull();
    expect(await w.meta('items', 'b')).toEqual({ projectionVersion: 1, mark: 'mb2' });
  });

  it.each(['__all__', '__sync_meta__', '__sync_owners__'])('a document with id %s cannot overwrite the layout', async (id) => {
    const w = writer();
    await w.applyBatch('products', [begin(), up('p1', { sku: 'A' }), end('m1')]);
    await w.apply('products', up(id, { sku: 'X' }, 'm2'));
    await w.apply('products', { type: 'upsert', flow: F, id: 'p9', doc: { id: 'p9', sku: id }, mark: 'm3' });
    const r = rows('products');
    expect(Array.isArray(r.__all__)).toBe(true);
    expect(r.__sync_meta__).toMatchObject({ projectionVersion: 1, mark: 'm3' });
    expect(r.__sync_owners__).toMatchObject({ p1: F });
    await w.apply('products', rm(id, 'm4'));
    expect(Array.isArray(rows('products').__all__)).toBe(true);
  });

  it('a remove during a snapshot is not undone by its end, and does not move the mark early', async () => {
    const w = writer();
    await w.applyBatch('products', [begin(), up('p1', { sku: 'A' }), end('m1')]);
    await w.applyBatch('products', [begin(), up('p1', { sku: 'A' }), up('p2', { sku: 'B' }), rm('p2', 'm5')]);
    expect(await w.meta('products', F)).toEqual({ projectionVersion: 1, mark: 'm1' });
    await w.apply('products', end('m6'));
    const r = rows('products');
    expect(r.p2).toBeUndefined();
    expect(r.__all__).toEqual([{ id: 'p1', sku: 'A' }]);
  });

  it('an abandoned snapshot never half replaces the collection and later changes go to the store', async () => {
    const w = writer();
    await w.applyBatch('products', [begin(), up('p1', { sku: 'A' }), up('p2', { sku: 'B' }), end('m1')]);
    await w.applyBatch('products', [begin(), up('p1', { sku: 'A', price: 9 })]);
    await w.abandonSnapshots();
    // The next connection resumes from m1: its live changes must land, not vanish into the old snapshot.
    await w.apply('products', up('p3', { sku: 'C' }, 'm2'));
    const r = rows('products');
    expect((r.__all__ as Array<{ id: string }>).map((d) => d.id)).toEqual(['p1', 'p2', 'p3']);
    expect(r.p1).toEqual({ id: 'p1', sku: 'A' });
    expect(await w.meta('products', F)).toEqual({ projectionVersion: 1, mark: 'm2' });
    await expect(w.apply('products', end('m3'))).rejects.toThrow('snapshot-end sem snapshot-begin');
  });

  it('a failed write rejects and leaves the stored mark where the stored data is', async () => {
    const w = writer();
    await w.applyBatch('products', [begin(), up('p1', { sku: 'A' }), end('m1')]);
    const restore = currentHost().failing('plugin:sql|execute', 'disk full');
    await expect(w.applyBatch('products', [up('p2', { sku: 'B' }, 'm2')])).rejects.toBe('disk full');
    restore();
    expect(await w.meta('products', F)).toEqual({ projectionVersion: 1, mark: 'm1' });
  });
});
