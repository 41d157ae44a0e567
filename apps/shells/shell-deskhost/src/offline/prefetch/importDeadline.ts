/** The time limits of one data import, in milliseconds. */
export interface ImportLimits {
  /** Each request. */
  requestMs: number;
  /** The whole import, both phases. */
  importMs: number;
}

/** A request waits at most this long: a server that hangs must not hold the operator. */
export const DEFAULT_IMPORT_LIMITS: ImportLimits = { requestMs: 15_000, importMs: 60_000 };

export interface ImportDeadline {
  /** Aborted once the whole import's time is up. */
  readonly signal: AbortSignal;
  /** A signal for one request: aborted after `requestMs`, or with the import. Call `done` after. */
  request(): { signal: AbortSignal; done(): void };
  /** Resolves when the whole import's time is up. */
  readonly expired: Promise<void>;
  stop(): void;
}

/**
 * The clock of one import. Built on timers and plain abort controllers rather than
 * `AbortSignal.timeout`/`any`, which not every web view the station runs in provides.
 */
export function startImportDeadline(limits: ImportLimits): ImportDeadline {
  const whole = new AbortController();
  let expire = () => undefined as void;
  const expired = new Promise<void>((resolve) => {
    expire = resolve;
  });
  const timer = setTimeout(() => {
    whole.abort(new DOMException('importação excedeu o tempo limite', 'TimeoutError'));
    expire();
  }, limits.importMs);
  return {
    signal: whole.signal,
    expired,
    request() {
      const one = new AbortController();
      const onWhole = () => one.abort(whole.signal.reason);
      if (whole.signal.aborted) onWhole();
      else whole.signal.addEventListener('abort', onWhole, { once: true });
      const requestTimer = setTimeout(() => one.abort(new DOMException('requisição excedeu o tempo limite', 'TimeoutError')), limits.requestMs);
      return {
        signal: one.signal,
        done() {
          clearTimeout(requestTimer);
          whole.signal.removeEventListener('abort', onWhole);
        },
      };
    },
    stop() {
      clearTimeout(timer);
    },
  };
}
