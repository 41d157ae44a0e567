import { IDBFactory } from 'fake-indexeddb';
import { describe, expect, it } from 'vitest';
import { MfeHttpError } from '../MfeHttpError';
import { createOutbox, OUTBOX_SEND_TIMEOUT_MS } from './createOutbox';
import { sendTimedOutMessage } from './sendWithin';
import type { OutboxDeps, OutboxOperation, OutboxOperationInput } from './outboxTypes';
import { createWebOutboxStore } from './web/createWebOutboxStore';

const DAY = 24 * 60 * 60 * 1000;

function httpError(status: number): MfeHttpError {
  return new MfeHttpError({ status, statusText: '', url: 'https://api.example/v1/sales', method: 'POST', bodyText: '' });
}

/**
 * An outbox over the real store on an in-memory IndexedDB, a clock the test moves, a network the
 * test switches, and a server that answers what the test scripted (accepting by default).
 */
function harness(options: Partial<OutboxDeps> & { factory?: IDBFactory } = {}) {
  const factory = options.factory ?? new IDBFactory();
  const clock = { now: 1_000_000 };
  const network = { online: true, listeners: new Set<(online: boolean) => void>() };
  const auth = { subject: null as string | null };
  const sent: OutboxOperation[] = [];
  const answers = new Map<string, unknown[]>();
  const timers = new Set<{ wake: () => void; at: number }>();
  const deps: OutboxDeps = {
    store: createWebOutboxStore(factory),
    send: async (operation) => {
      sent.push(operation);
      const failure = answers.get(operation.id)?.shift();
      if (failure !== undefined) throw failure;
    },
    isOnline: () => network.online,
    subscribeOnline: (listener) => {
      network.listeners.add(listener);
      return () => network.listeners.delete(listener);
    },
    now: () => clock.now,
    currentSubject: () => auth.subject,
    setTimer: (wake, ms) => {
      const timer = { wake, at: clock.now + ms };
      timers.add(timer);
      return () => timers.delete(timer);
    },
    ...options,
  };
  const outbox = createOutbox(deps);
  return {
    outbox,
    factory,
    clock,
    auth,
    sent,
    sentIds: () => sent.map((operation) => operation.id),
    failNext: (id: string, ...errors: unknown[]) => answers.set(id, errors),
    /** Moves the clock by `ms` and runs the timers that are due, without waiting for a pass. */
    advance(ms: number) {
      clock.now += ms;
      for (const timer of [...timers]) {
        if (timer.at > clock.now) continue;
        timers.delete(timer);
        timer.wake();
      }
    },
    /** Moves the clock by `ms`, runs the timers that are due, and waits for the pass. */
    async elapse(ms: number) {
      this.advance(ms);
      await outbox.flush();
    },
    pendingTimers: () => timers.size,
    setOnline(online: boolean) {
      network.online = online;
      for (const listener of network.listeners) listener(online);
    },
    reopen: (more: Partial<OutboxDeps> = {}) => harness({ factory, ...more }),
  };
}

function sale(id: string, extra: Partial<OutboxOperationInput> = {}): OutboxOperationInput {
  return { id, serviceId: 'catalog-api', method: 'POST', path: '/v1/sales', body: { clientRequestId: id }, ...extra };
}

describe('createOutbox', () => {
  it('stores offline writes once per id, replays them in the order made, and never resends an accepted id', async () => {
    const h = harness();
    h.setOnline(false);
    await h.outbox.enqueue(sale('crq_b'));
    await h.outbox.enqueue(sale('crq_a'));
    await h.outbox.enqueue(sale('crq_b'));
    expect(h.outbox.snapshot()).toEqual({ pending: 2, pendingIds: ['crq_b', 'crq_a'], failed: [], lastSyncAt: null });

    h.setOnline(true);
    await h.outbox.flush();
    expect(h.sentIds()).toEqual(['crq_b', 'crq_a']);
    expect(h.outbox.snapshot()).toMatchObject({ pending: 0, lastSyncAt: new Date(h.clock.now).toISOString() });

    await h.outbox.enqueue(sale('crq_a'));
    await h.outbox.flush();
    expect(h.sentIds()).toEqual(['crq_b', 'crq_a']);
  });

  it('keeps the order of writes made in the same millisecond, also after a reload', async () => {
    const h = harness();
    h.setOnline(false);
    const ids = ['crq_z', 'crq_m', 'crq_a'];
    await Promise.all(ids.map((id) => h.outbox.enqueue(sale(id))));
    expect((await h.outbox.list()).map((record) => record.id)).toEqual(ids);

    const reloaded = h.reopen();
    expect((await reloaded.outbox.list()).map((record) => record.id)).toEqual(ids);
    await reloaded.outbox.enqueue(sale('crq_0'));
    expect((await reloaded.outbox.list()).map((record) => record.id)).toEqual([...ids, 'crq_0']);
  });

  it('stops the pass at a transient failure and goes on past a permanent one', async () => {
    const cases: [string, unknown, string[]][] = [
      ['a network failure', new TypeError('Failed to fetch'), ['crq_1']],
      ['a 500', httpError(500), ['crq_1']],
      ['a 429', httpError(429), ['crq_1']],
      ['a 422', httpError(422), ['crq_1', 'crq_2']],
      ['an error that says it is permanent', Object.assign(new Error('x'), { permanent: true }), ['crq_1', 'crq_2']],
    ];
    for (const [label, failure, expected] of cases) {
      const h = harness();
      h.setOnline(false);
      await h.outbox.enqueue(sale('crq_1'));
      await h.outbox.enqueue(sale('crq_2'));
      h.failNext('crq_1', failure);
      h.setOnline(true);
      await h.outbox.flush();
      expect(h.sentIds(), label).toEqual(expected);
      const [first] = await h.outbox.list();
      expect(first, label).toMatchObject({ status: 'failed', attempts: 1, lastError: (failure as Error).message });
      expect(h.outbox.snapshot().failed, label).toEqual([{ id: 'crq_1', message: (failure as Error).message }]);
    }
  });

  it('waits out the back-off after a transient failure unless the network returns or a retry asks', async () => {
    const h = harness();
    h.failNext('crq_1', httpError(503));
    await h.outbox.enqueue(sale('crq_1'));
    await h.outbox.flush();
    expect(h.sentIds()).toEqual(['crq_1']);

    h.clock.now += 14_000;
    await h.outbox.enqueue(sale('crq_2'));
    await h.outbox.flush();
    expect(h.sentIds()).toEqual(['crq_1']);

    h.clock.now += 1_000;
    await h.outbox.flush();
    expect(h.sentIds()).toEqual(['crq_1', 'crq_1', 'crq_2']);

    h.failNext('crq_3', httpError(503));
    await h.outbox.enqueue(sale('crq_3'));
    await h.outbox.flush();
    h.setOnline(true);
    await h.outbox.flush();
    expect(h.sentIds().slice(3)).toEqual(['crq_3', 'crq_3']);
  });

  it('tries again by itself once the back-off has passed, and not after stop', async () => {
    const h = harness();
    h.failNext('crq_1', new TypeError('Failed to fetch'), new TypeError('Failed to fetch'));
    await h.outbox.enqueue(sale('crq_1'));
    await h.outbox.flush();
    await h.elapse(14_999);
    expect(h.sentIds()).toEqual(['crq_1']);
    await h.elapse(1);
    expect(h.sentIds()).toEqual(['crq_1', 'crq_1']);
    await h.elapse(15_000);
    expect(h.sentIds()).toEqual(['crq_1', 'crq_1', 'crq_1']);
    expect((await h.outbox.list())[0]).toMatchObject({ status: 'synced', attempts: 2 });
    expect(h.pendingTimers()).toBe(0);

    h.failNext('crq_2', httpError(503));
    await h.outbox.enqueue(sale('crq_2'));
    await h.outbox.flush();
    h.outbox.stop();
    expect(h.pendingTimers()).toBe(0);
  });

  it('abandons a send the server never answers once its time runs out, and sends it again after the back-off', async () => {
    const aborted: unknown[] = [];
    let hang = true;
    const h = harness({
      send: (operation, options) => {
        h.sent.push(operation);
        if (!hang) return Promise.resolve();
        // A hung server: the answer never comes, and a late one after the abort is ignored.
        return new Promise((resolve) => options?.signal?.addEventListener('abort', () => (aborted.push(options.signal?.reason), resolve(undefined))));
      },
    });
    h.setOnline(false);
    await h.outbox.enqueue(sale('crq_1'));
    await h.outbox.enqueue(sale('crq_2'));
    h.setOnline(true);
    const pass = h.outbox.flush();
    await expect.poll(() => h.sentIds()).toEqual(['crq_1']);

    h.advance(OUTBOX_SEND_TIMEOUT_MS - 1);
    await new Promise((resolve) => setTimeout(resolve, 20));
    expect(h.outbox.snapshot()).toMatchObject({ pending: 2, failed: [] });
    expect(aborted).toEqual([]);
    h.advance(1);
    await pass;
    const message = sendTimedOutMessage(OUTBOX_SEND_TIMEOUT_MS, 'crq_1');
    expect(aborted).toEqual([expect.objectContaining({ message, permanent: false })]);
    expect(h.sentIds()).toEqual(['crq_1']);
    expect((await h.outbox.list())[0]).toMatchObject({ status: 'failed', attempts: 1, lastError: message });
    expect(h.outbox.snapshot()).toMatchObject({ pending: 1, failed: [{ id: 'crq_1', message }] });

    hang = false;
    await h.elapse(14_999);
    expect(h.sentIds()).toEqual(['crq_1']);
    await h.elapse(1);
    expect(h.sentIds()).toEqual(['crq_1', 'crq_1', 'crq_2']);
    expect(h.sent.map((operation) => (operation.body as { clientRequestId: string }).clientRequestId)).toEqual(['crq_1', 'crq_1', 'crq_2']);
    expect((await h.outbox.list()).map(({ id, status, attempts }) => ({ id, status, attempts }))).toEqual([
      { id: 'crq_1', status: 'synced', attempts: 1 },
      { id: 'crq_2', status: 'synced', attempts: 0 },
    ]);
    expect(h.pendingTimers()).toBe(0);
  });

  it('takes the time limit from its setting, and lets no answer that came in time be turned into a failure', async () => {
    const h = harness({ sendTimeoutMs: 5_000 });
    await h.outbox.enqueue(sale('crq_1'));
    await h.outbox.flush();
    expect((await h.outbox.list())[0]).toMatchObject({ status: 'synced' });
    expect(h.pendingTimers()).toBe(0);

    const slow = harness({ sendTimeoutMs: 5_000, send: () => new Promise(() => undefined) });
    await slow.outbox.enqueue(sale('crq_1'));
    const pass = slow.outbox.flush();
    slow.advance(5_000);
    await pass;
    expect((await slow.outbox.list())[0]).toMatchObject({ status: 'failed', lastError: sendTimedOutMessage(5_000, 'crq_1') });
  });

  it('revives a permanent failure only on an explicit retry, and refuses to retry an unknown id', async () => {
    const h = harness();
    h.failNext('crq_1', httpError(409));
    await h.outbox.enqueue(sale('crq_1'));
    await h.outbox.flush();
    h.setOnline(true);
    await h.outbox.flush();
    expect(h.sentIds()).toEqual(['crq_1']);
    expect((await h.outbox.list())[0]).toMatchObject({ status: 'failed', permanent: true });

    await h.outbox.retry('crq_1');
    expect(h.sentIds()).toEqual(['crq_1', 'crq_1']);
    expect((await h.outbox.list())[0]).toMatchObject({ status: 'synced', attempts: 1 });
    expect((await h.outbox.list())[0]).not.toHaveProperty('permanent');
    await expect(h.outbox.retry('crq_x')).rejects.toThrow("[outbox] retry de operação desconhecida 'crq_x' — a fila não tem essa entrada.");
  });

  it('keeps each subject to its own writes', async () => {
    const h = harness();
    h.setOnline(false);
    h.auth.subject = 'op-a';
    await h.outbox.enqueue(sale('crq_a'));
    h.auth.subject = null;
    await h.outbox.enqueue(sale('crq_nobody'));
    h.auth.subject = 'op-b';
    h.setOnline(true);
    await h.outbox.flush();
    expect(h.sentIds()).toEqual([]);
    expect(h.outbox.snapshot()).toEqual({ pending: 0, pendingIds: [], failed: [], lastSyncAt: null });
    await expect(h.outbox.retry('crq_a')).rejects.toThrow('retry de operação desconhecida');

    h.auth.subject = 'op-a';
    await h.outbox.flush();
    expect(h.sentIds()).toEqual(['crq_a']);
    expect((await h.reopen({ currentSubject: () => null }).outbox.list()).map((record) => record.id)).toEqual(['crq_nobody']);
  });

  it('ends a pass when the operator changes before the next send', async () => {
    const h = harness();
    h.auth.subject = 'op-a';
    h.setOnline(false);
    await h.outbox.enqueue(sale('crq_1'));
    await h.outbox.enqueue(sale('crq_2'));
    const send = async (operation: OutboxOperation) => {
      h.sent.push(operation);
      h.auth.subject = 'op-b';
    };
    const other = h.reopen({ send, currentSubject: () => h.auth.subject });
    await other.outbox.flush();
    expect(h.sentIds()).toEqual(['crq_1']);
  });

  it('forgets accepted ids after the retention, at load and at the end of a pass', async () => {
    const h = harness();
    await h.outbox.enqueue(sale('crq_old'));
    await h.outbox.flush();
    expect(await h.outbox.list()).toHaveLength(1);

    h.clock.now += 7 * DAY;
    const reloaded = h.reopen({ now: () => h.clock.now });
    expect(await reloaded.outbox.list()).toEqual([]);

    await h.outbox.enqueue(sale('crq_new'));
    await h.outbox.flush();
    expect((await h.outbox.list()).map((record) => record.id)).toEqual(['crq_new']);
  });

  it('writes the record before announcing it, and announces nothing when the write fails', async () => {
    const h = harness();
    const storedWhenAnnounced: string[][] = [];
    const store = createWebOutboxStore(h.factory);
    const reader = createWebOutboxStore(h.factory);
    const outbox = createOutbox({
      store: { ...store, put: async (record) => (record.id === 'crq_bad' ? Promise.reject(new Error('indexedDB put failed')) : store.put(record)) },
      send: async () => undefined,
      isOnline: () => false,
    });
    outbox.onChange(() => {
      void reader.load().then((records) => storedWhenAnnounced.push(records.map((record) => record.id)));
    });
    await outbox.enqueue(sale('crq_ok'));
    await expect(outbox.enqueue(sale('crq_bad'))).rejects.toThrow('indexedDB put failed');
    await outbox.ready();
    expect((await outbox.list()).map((record) => record.id)).toEqual(['crq_ok']);
    await expect.poll(() => storedWhenAnnounced.at(-1)).toEqual(['crq_ok']);
    expect(storedWhenAnnounced.every((ids) => ids.includes('crq_ok'))).toBe(true);
  });

  it('waits for the disk for a new write, and only for the database for the outcome of a send', async () => {
    const store = createWebOutboxStore(new IDBFactory());
    const puts: [string, string, boolean][] = [];
    const outbox = createOutbox({
      store: { ...store, put: (record, options) => (puts.push([record.id, record.status, options?.bookkeeping === true]), store.put(record, options)) },
      send: async (operation) => {
        if (operation.id === 'crq_2') throw httpError(500);
      },
      isOnline: () => true,
    });
    await outbox.enqueue(sale('crq_1'));
    await outbox.flush();
    await outbox.enqueue(sale('crq_2'));
    await outbox.flush();
    expect(puts).toEqual([
      ['crq_1', 'pending', false],
      ['crq_1', 'synced', true],
      ['crq_2', 'pending', false],
      ['crq_2', 'failed', true],
    ]);
    outbox.stop();
  });

  it('gives a snapshot of the current subject only, empty before the queue was read', async () => {
    const h = harness();
    expect(h.outbox.snapshot()).toEqual({ pending: 0, pendingIds: [], failed: [], lastSyncAt: null });
    h.auth.subject = 'op-a';
    h.failNext('crq_2', { reason: 'recusado' });
    await h.outbox.enqueue(sale('crq_1'));
    await h.outbox.flush();
    const acceptedAt = h.clock.now;
    h.clock.now += 5;
    await h.outbox.enqueue(sale('crq_2'));
    await h.outbox.flush();
    h.setOnline(false);
    await h.outbox.enqueue(sale('crq_3'));
    expect(h.outbox.snapshot()).toEqual({
      pending: 1,
      pendingIds: ['crq_3'],
      failed: [{ id: 'crq_2', message: '{"reason":"recusado"}' }],
      lastSyncAt: new Date(acceptedAt).toISOString(),
    });
    h.auth.subject = 'op-b';
    expect(h.outbox.snapshot()).toEqual({ pending: 0, pendingIds: [], failed: [], lastSyncAt: null });
  });

  it('marks held-back writes as definitive failures without sending or deleting them', async () => {
    const h = harness();
    h.setOnline(false);
    await h.outbox.enqueue(sale('crq_1', { tenant: 'a' }));
    await h.outbox.enqueue(sale('crq_2', { tenant: 'b' }));
    await h.outbox.holdBack((record) => record.tenant === 'a', 'outro tenant');
    h.setOnline(true);
    await h.outbox.flush();
    expect(h.sentIds()).toEqual(['crq_2']);
    expect((await h.reopen().outbox.list())[0]).toMatchObject({ id: 'crq_1', status: 'failed', permanent: true, lastError: 'outro tenant' });
  });

  it('runs one pass at a time and takes writes made during a pass in the next one', async () => {
    const h = harness();
    let release: () => void = () => undefined;
    const order: string[] = [];
    const outbox = createOutbox({
      store: createWebOutboxStore(h.factory),
      isOnline: () => true,
      send: async (operation) => {
        order.push(operation.id);
        if (operation.id === 'crq_1') await new Promise<void>((resolve) => (release = resolve));
      },
    });
    const first = outbox.enqueue(sale('crq_1'));
    await first;
    await expect.poll(() => order).toEqual(['crq_1']);
    await outbox.enqueue(sale('crq_2'));
    const flushed = outbox.flush();
    expect(order).toEqual(['crq_1']);
    release();
    await flushed;
    expect(order).toEqual(['crq_1', 'crq_2']);
  });

  it('calls every listener even when one throws, and none after stop', async () => {
    const h = harness();
    const calls: string[] = [];
    h.outbox.onChange(() => {
      throw new Error('boom');
    });
    h.outbox.onChange(() => calls.push('second'));
    h.setOnline(false);
    await h.outbox.enqueue(sale('crq_1'));
    expect(calls.length).toBeGreaterThan(0);
    const before = calls.length;
    h.outbox.stop();
    await h.outbox.enqueue(sale('crq_2'));
    expect(calls).toHaveLength(before);
  });
});
