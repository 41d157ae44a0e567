import { describe, expect, it } from 'vitest';
import { ManualClock, settle } from '../../testing/manualClock';
import { DEFAULT_CONNECTIVITY_POLICY } from './connectivityPolicy';
import { createConnectivityManager, type CircuitState } from './createConnectivityManager';
import { OfflineError } from './offlineError';

function setup(random = () => 1) {
  const clock = new ManualClock();
  const monitor = createConnectivityManager(DEFAULT_CONNECTIVITY_POLICY, {
    now: clock.now,
    setTimer: clock.setTimer,
    clearTimer: clock.clearTimer,
    random,
  });
  const states: CircuitState[] = [];
  monitor.subscribe((s) => states.push(s));
  let made = 0;
  /** Runs one call that settles after `ms` with success or failure; answers its outcome. */
  async function call(outcome: 'ok' | 'fail', ms = 10): Promise<'ok' | 'fail' | 'refused'> {
    let result: 'ok' | 'fail' | 'refused' | undefined;
    monitor
      .run(
        () =>
          new Promise<string>((resolve, reject) => {
            made += 1;
            clock.setTimer(() => (outcome === 'ok' ? resolve('x') : reject(new Error('boom'))), ms);
          }),
      )
      .then(
        () => (result = 'ok'),
        (error: unknown) => (result = error instanceof OfflineError ? 'refused' : 'fail'),
      );
    await clock.advance(ms);
    await settle();
    return result!;
  }
  return { clock, monitor, states, call, made: () => made };
}

type Step = 'fail' | 'fast' | 'slow';

describe('createConnectivityManager: score and opening', () => {
  it.each<[string, Step[], CircuitState]>([
    ['three failures open', ['fail', 'fail', 'fail'], 'open'],
    ['two failures stay closed', ['fail', 'fail'], 'closed'],
    ['six slow successes open', ['slow', 'slow', 'slow', 'slow', 'slow', 'slow'], 'open'],
    ['five slow successes stay closed', ['slow', 'slow', 'slow', 'slow', 'slow'], 'closed'],
    ['a fast success resets the score', ['fail', 'fast', 'fail', 'fail'], 'closed'],
    ['slow successes and failures add up', ['fail', 'fail', 'slow', 'slow'], 'open'],
  ])('%s', async (_name, steps, expected) => {
    const { monitor, call } = setup();
    for (const step of steps) await call(step === 'fail' ? 'fail' : 'ok', step === 'slow' ? 3000 : 10);
    expect(monitor.state).toBe(expected);
    expect(monitor.isOnline).toBe(expected === 'closed');
  });

  it('refuses the fourth call without making it once three failed', async () => {
    const { call, made, states } = setup();
    for (let i = 0; i < 3; i += 1) expect(await call('fail')).toBe('fail');
    expect(await call('ok')).toBe('refused');
    expect(made()).toBe(3);
    expect(states).toEqual(['open']);
  });

  it('rejects a call that never settles after the request timeout, aborts it and counts it', async () => {
    const { clock, monitor } = setup();
    let signal: AbortSignal | undefined;
    const outcomes: unknown[] = [];
    for (let i = 0; i < 3; i += 1) {
      monitor
        .run((s) => {
          signal = s;
          return new Promise(() => undefined);
        })
        .catch((error: Error) => outcomes.push(error.message));
    }
    await clock.advance(3999);
    expect(outcomes).toEqual([]);
    await clock.advance(1);
    expect(outcomes).toEqual(['timeout após 4000ms', 'timeout após 4000ms', 'timeout após 4000ms']);
    expect(signal?.aborted).toBe(true);
    expect(monitor.state).toBe('open');
  });

  it('ignores outcomes of calls that started closed and settle after the circuit opened', async () => {
    const { clock, monitor, call } = setup(() => 0.5);
    let failLate: (e: Error) => void = () => undefined;
    monitor.run(() => new Promise((_r, reject) => (failLate = reject))).catch(() => undefined);
    monitor.reportOsSignal(false);
    await clock.advance(1000); // half-open (wait 0.5 × 2000)
    expect(await call('ok')).toBe('ok'); // the probe closes
    failLate(new Error('late'));
    await settle();
    expect(await call('fail')).toBe('fail');
    expect(await call('fail')).toBe('fail');
    expect(monitor.state).toBe('closed'); // the late failure did not count
  });

  it('counts an answer served from the offline copy as a failure but hands it to the caller', async () => {
    const { monitor } = setup();
    const cached = () => new Response('{}', { headers: { 'x-shell-offline-cache': '1' } });
    for (let i = 0; i < 3; i += 1) {
      const answer = await monitor.run(async () => cached());
      expect(answer.headers.get('x-shell-offline-cache')).toBe('1');
    }
    expect(monitor.state).toBe('open');
  });
});

describe('createConnectivityManager: waiting and probing', () => {
  it.each([
    // successive failed probes: ceiling of each wait (random just under 1)
    [1, 2000],
    [2, 4000],
    [3, 8000],
    [6, 60000],
    [7, 60000],
  ])('opening number %d waits up to %d ms before the probe', async (openings, ceiling) => {
    const { clock, monitor, call } = setup(() => 0.999999);
    monitor.reportOsSignal(false);
    for (let i = 1; i < openings; i += 1) {
      await clock.advance(clock.pendingDelays()[0]);
      expect(monitor.state).toBe('half-open');
      expect(await call('fail')).toBe('fail');
      expect(monitor.state).toBe('open');
    }
    const wait = clock.pendingDelays()[0];
    expect(wait).toBeGreaterThan(ceiling * 0.999);
    expect(wait).toBeLessThanOrEqual(ceiling);
  });

  it('a successful probe closes and resets the wait to its base', async () => {
    const { clock, monitor, call, states } = setup(() => 1);
    monitor.reportOsSignal(false);
    await clock.advance(2000);
    expect(await call('fail')).toBe('fail');
    await clock.advance(4000);
    expect(await call('ok')).toBe('ok');
    expect(states).toEqual(['open', 'half-open', 'open', 'half-open', 'closed']);
    monitor.reportOsSignal(false);
    expect(clock.pendingDelays()).toEqual([2000]);
  });

  it('lets one probe through in half-open and refuses the others', async () => {
    const { clock, monitor } = setup();
    monitor.reportOsSignal(false);
    await clock.advance(2000);
    const first = monitor.run(() => new Promise<string>((resolve) => clock.setTimer(() => resolve('probe'), 10)));
    await expect(monitor.run(async () => 'second')).rejects.toThrow('offline: sonda em andamento');
    await clock.advance(10);
    await expect(first).resolves.toBe('probe');
    expect(monitor.state).toBe('closed');
  });

  it.each([
    // remaining wait when the system reports online, wait left afterwards
    [40000, 2000],
    [1000, 1000],
  ])('an online hint with %d ms left leaves %d ms', async (remaining, expected) => {
    const { clock, monitor } = setup(() => 0.999999);
    for (let i = 0; i < 6; i += 1) {
      monitor.reportOsSignal(false);
      if (i < 5) {
        await clock.advance(clock.pendingDelays()[0]);
        monitor.reportOsSignal(false); // half-open → open with a longer wait
      }
    }
    const left = clock.pendingDelays()[0];
    await clock.advance(left - remaining);
    monitor.reportOsSignal(true);
    expect(clock.pendingDelays()[0]).toBeCloseTo(expected, 0);
  });

  it.each<[string, (m: ReturnType<typeof setup>) => Promise<void>, CircuitState]>([
    ['online while closed changes nothing', async ({ monitor }) => monitor.reportOsSignal(true), 'closed'],
    ['offline while closed opens', async ({ monitor }) => monitor.reportOsSignal(false), 'open'],
    ['overload while closed opens', async ({ monitor }) => monitor.reportOverload(), 'open'],
    [
      'offline while half-open opens',
      async ({ monitor, clock }) => {
        monitor.reportOsSignal(false);
        await clock.advance(2000);
        monitor.reportOsSignal(false);
      },
      'open',
    ],
    [
      'half-open timer fires',
      async ({ monitor, clock }) => {
        monitor.reportOsSignal(false);
        await clock.advance(2000);
      },
      'half-open',
    ],
  ])('%s', async (_name, act, expected) => {
    const harness = setup();
    await act(harness);
    expect(harness.monitor.state).toBe(expected);
  });

  it('overload waits at least the retry-after, and a longer one while open moves the probe later', async () => {
    const { clock, monitor } = setup(() => 0.1);
    monitor.reportOverload(30000);
    expect(clock.pendingDelays()).toEqual([30000]);
    monitor.reportOverload(50000);
    expect(clock.pendingDelays()).toEqual([50000]);
    monitor.reportOverload(10000);
    expect(clock.pendingDelays()).toEqual([50000]);
  });

  it('calls listeners only on real changes, over a copy of the set', async () => {
    const { monitor } = setup();
    const seen: string[] = [];
    let stopB: () => void = () => undefined;
    monitor.subscribe((s) => {
      seen.push(`a:${s}`);
      stopB();
    });
    stopB = monitor.subscribe((s) => seen.push(`b:${s}`));
    monitor.reportOsSignal(false);
    monitor.reportOsSignal(false);
    expect(seen).toEqual(['a:open', 'b:open']);
  });
});
