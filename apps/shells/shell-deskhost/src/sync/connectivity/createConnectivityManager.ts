import { backoffDelay } from './backoffDelay';
import type { ConnectivityDeps, ConnectivityPolicy, TimerHandle } from './connectivityPolicy';
import { isOfflineCacheAnswer } from './offlineCacheAnswer';
import { OfflineError, PROBE_RUNNING_MESSAGE } from './offlineError';

/** "closed": online; "open": offline, calls refused; "half-open": one probe allowed. */
export type CircuitState = 'closed' | 'open' | 'half-open';

export interface ConnectivityManager {
  readonly state: CircuitState;
  /** True only while "closed". */
  readonly isOnline: boolean;
  /** Called at every change of state; answers the remover. */
  subscribe(listener: (state: CircuitState) => void): () => void;
  /** Runs a call under the breaker; settles with the call's own outcome. */
  run<T>(call: (signal: AbortSignal) => Promise<T>): Promise<T>;
  /** The operating system's online flag: a hint, never the truth. */
  reportOsSignal(online: boolean): void;
  /** The server asked the station to back off. */
  reportOverload(retryAfterMs?: number): void;
}

interface Listener {
  notify: (state: CircuitState) => void;
}

/**
 * The connectivity monitor: a circuit breaker fed by the outcome of the station's own calls.
 * Failures and timeouts add 1 to a score, slow successes 0.5, fast successes reset it; at the
 * threshold the circuit opens and calls fail at once; after a random, growing wait one probe is
 * let through, and its outcome closes or reopens the circuit.
 *
 * An answer served from the station's offline copy (marked by the offline HTTP cache) reaches
 * the caller, but counts as a failure: it proves that the network failed, not that the server is up.
 *
 * @example
 * const monitor = createConnectivityManager(DEFAULT_CONNECTIVITY_POLICY, realClock());
 * const answer = await monitor.run((signal) => fetch(url, { signal }));
 */
export function createConnectivityManager(policy: ConnectivityPolicy, deps: ConnectivityDeps): ConnectivityManager {
  let state: CircuitState = 'closed';
  let score = 0;
  let openCount = 0;
  // The running probe's identity: a probe that settles after a newer opening changes nothing.
  let probe: object | null = null;
  let halfOpenTimer: TimerHandle | null = null;
  let halfOpenAt = 0;
  // Changes at every opening, so that calls started before it do not count after it.
  let closedPeriod = 0;
  const listeners = new Set<Listener>();

  function setState(next: CircuitState): void {
    if (next === state) return;
    state = next;
    for (const listener of [...listeners]) {
      try {
        listener.notify(next);
      } catch (error) {
        console.error('[connectivity] listener threw:', error);
      }
    }
  }

  function scheduleHalfOpen(waitMs: number): void {
    if (halfOpenTimer !== null) deps.clearTimer(halfOpenTimer);
    halfOpenAt = deps.now() + waitMs;
    halfOpenTimer = deps.setTimer(() => {
      halfOpenTimer = null;
      probe = null;
      setState('half-open');
    }, waitMs);
  }

  function open(minimumWaitMs = 0): void {
    const wait = Math.max(minimumWaitMs, backoffDelay(openCount, policy.openBaseMs, policy.openMaxMs, deps.random));
    openCount += 1;
    score = 0;
    probe = null;
    closedPeriod += 1;
    setState('open');
    scheduleHalfOpen(wait);
  }

  function close(): void {
    if (halfOpenTimer !== null) deps.clearTimer(halfOpenTimer);
    halfOpenTimer = null;
    score = 0;
    openCount = 0;
    probe = null;
    setState('closed');
  }

  function addToScore(amount: number): void {
    score += amount;
    if (score >= policy.failureThreshold) open();
  }

  /** Judges one settled call; `ok` false for failures, timeouts and offline-copy answers. */
  function judge(ok: boolean, elapsedMs: number, asProbe: object | null, period: number): void {
    if (asProbe !== null) {
      if (probe !== asProbe || state !== 'half-open') return;
      if (ok) close();
      else open();
      return;
    }
    if (state !== 'closed' || period !== closedPeriod) return;
    if (!ok) addToScore(1);
    else if (elapsedMs > policy.slowCallMs) addToScore(0.5);
    else score = 0;
  }

  return {
    get state() {
      return state;
    },
    get isOnline() {
      return state === 'closed';
    },
    subscribe(listener) {
      const entry = { notify: listener };
      listeners.add(entry);
      return () => {
        listeners.delete(entry);
      };
    },
    run<T>(call: (signal: AbortSignal) => Promise<T>): Promise<T> {
      if (state === 'open') return Promise.reject(new OfflineError());
      let asProbe: object | null = null;
      if (state === 'half-open') {
        if (probe !== null) return Promise.reject(new OfflineError(PROBE_RUNNING_MESSAGE));
        asProbe = probe = {};
      }
      const period = closedPeriod;
      const startedAt = deps.now();
      const controller = new AbortController();
      return new Promise<T>((resolve, reject) => {
        let settled = false;
        const timer = deps.setTimer(() => {
          if (settled) return;
          settled = true;
          const error = new Error(`timeout após ${policy.requestTimeoutMs}ms`);
          controller.abort(error);
          judge(false, deps.now() - startedAt, asProbe, period);
          reject(error);
        }, policy.requestTimeoutMs);
        let pending: Promise<T>;
        try {
          pending = Promise.resolve(call(controller.signal));
        } catch (error) {
          pending = Promise.reject(error);
        }
        pending.then(
          (result) => {
            if (settled) return;
            settled = true;
            deps.clearTimer(timer);
            judge(!isOfflineCacheAnswer(result), deps.now() - startedAt, asProbe, period);
            resolve(result);
          },
          (error: unknown) => {
            if (settled) return;
            settled = true;
            deps.clearTimer(timer);
            judge(false, deps.now() - startedAt, asProbe, period);
            reject(error);
          },
        );
      });
    },
    reportOsSignal(online) {
      if (online) {
        if (state === 'open' && halfOpenAt - deps.now() > policy.openBaseMs) scheduleHalfOpen(policy.openBaseMs);
        return;
      }
      if (state !== 'open') open();
    },
    reportOverload(retryAfterMs = 0) {
      if (state !== 'open') open(retryAfterMs);
      else if (retryAfterMs > halfOpenAt - deps.now()) scheduleHalfOpen(retryAfterMs);
    },
  };
}
