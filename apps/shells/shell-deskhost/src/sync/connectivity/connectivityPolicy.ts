/** How the connectivity monitor judges the outcome of calls. */
export interface ConnectivityPolicy {
  /** A call that has not settled after this many milliseconds is aborted and counts as failed. */
  requestTimeoutMs: number;
  /** Failure score at which the circuit opens. */
  failureThreshold: number;
  /** A successful call slower than this adds half a failure. */
  slowCallMs: number;
  /** Base of the open-state wait; also the longest remaining wait once the system reports online again. */
  openBaseMs: number;
  /** Ceiling of the open-state wait before jitter. */
  openMaxMs: number;
}

/** The station's values. */
export const DEFAULT_CONNECTIVITY_POLICY: Readonly<ConnectivityPolicy> = Object.freeze({
  requestTimeoutMs: 4000,
  failureThreshold: 3,
  slowCallMs: 2500,
  openBaseMs: 2000,
  openMaxMs: 60000,
});

/** A timer handle as the injected `setTimer` answers it. */
export type TimerHandle = unknown;

/** Clock, timers and random source; injected so that tests drive time themselves. */
export interface ConnectivityDeps {
  now: () => number;
  setTimer: (callback: () => void, ms: number) => TimerHandle;
  clearTimer: (handle: TimerHandle) => void;
  /** A number from 0 up to (not including) 1. */
  random: () => number;
}

/** The web view's real clock, timers and random source. */
export function realClock(): ConnectivityDeps {
  return {
    now: () => Date.now(),
    setTimer: (callback, ms) => globalThis.setTimeout(callback, ms),
    clearTimer: (handle) => globalThis.clearTimeout(handle as ReturnType<typeof setTimeout>),
    random: () => Math.random(),
  };
}
