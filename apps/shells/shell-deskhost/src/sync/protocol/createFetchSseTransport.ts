import type { TimerHandle } from '../connectivity/connectivityPolicy';
import { createSseParser } from './createSseParser';
import { frameToEvent } from './frameToEvent';
import type { ClientMessage, StreamEvent } from './syncProtocol';

/** An open event stream. */
export interface SseConnection {
  close(): void;
}

/** How the sync client reaches the notification server. */
export interface SseTransport {
  /**
   * Opens the stream. `onClose` is called once, when the stream ends (no argument) or fails
   * (with the error), and never after `close`.
   */
  open(
    url: string,
    headers: Record<string, string>,
    onEvent: (event: StreamEvent) => void,
    onClose: (error?: unknown) => void,
  ): SseConnection;
  /** Resolves on a 2xx answer; else rejects with "sync post HTTP {status}". */
  post(url: string, headers: Record<string, string>, message: ClientMessage): Promise<void>;
}

export interface SseWatchdogOptions {
  now?: () => number;
  setTimer?: (callback: () => void, ms: number) => TimerHandle;
  clearTimer?: (handle: TimerHandle) => void;
  /** Keep-alive periods of silence after which a stream counts as dead. Default 3. */
  silentPeriods?: number;
  /** Shortest keep-alive period believed, so that a burst of comments cannot make it tiny. Default 1000. */
  minPeriodMs?: number;
  /** How many of the latest gaps between keep-alives the period is judged from. Default 8. */
  gapWindow?: number;
}

/** The stream stopped delivering anything, keep-alives included. */
export class SyncStreamSilentError extends Error {
  constructor(silentMs: number) {
    super(`sync stream sem dados há ${Math.round(silentMs)}ms`);
    this.name = 'SyncStreamSilentError';
  }
}

/**
 * The event-stream transport over fetch. On the station the global fetch is the host's HTTP
 * service, whose bodies stream chunk by chunk.
 *
 * A half-dead connection (a dropped uplink, a peer that stopped writing) can stay open for ever
 * without a byte. When the server sends keep-alive comments, the transport learns their period
 * (the longest of the latest gaps between two of them, kept for the streams opened later) and
 * fails the stream after `silentPeriods` such periods without any data. Only the latest gaps
 * count: one late comment (a busy page, a machine that slept) must not stretch the limit for the
 * rest of the session. A server that sends no keep-alives is never cut off: silence then proves
 * nothing.
 */
export function createFetchSseTransport(fetchFn?: typeof fetch, watchdog: SseWatchdogOptions = {}): SseTransport {
  const doFetch: typeof fetch = fetchFn ?? ((input, init) => globalThis.fetch(input, init));
  const now = watchdog.now ?? (() => Date.now());
  const setTimer = watchdog.setTimer ?? ((callback, ms) => globalThis.setTimeout(callback, ms));
  const clearTimer = watchdog.clearTimer ?? ((handle) => globalThis.clearTimeout(handle as ReturnType<typeof setTimeout>));
  const silentPeriods = watchdog.silentPeriods ?? 3;
  const minPeriodMs = watchdog.minPeriodMs ?? 1000;
  const gapWindow = Math.max(1, watchdog.gapWindow ?? 8);
  // The keep-alive period is the server's, not one stream's: a stream that stalls before it
  // has seen two keep-alives of its own is judged by what earlier streams taught.
  const recentGaps: number[] = [];
  const keepAlivePeriod = () => (recentGaps.length === 0 ? 0 : Math.max(...recentGaps));

  return {
    open(url, headers, onEvent, onClose) {
      const controller = new AbortController();
      let closedByCaller = false;
      let finished = false;
      let silenceTimer: TimerHandle | null = null;
      let lastCommentAt: number | null = null;

      const stopWatch = () => {
        if (silenceTimer !== null) clearTimer(silenceTimer);
        silenceTimer = null;
      };
      const finish = (error?: unknown) => {
        stopWatch();
        if (finished || closedByCaller) return;
        finished = true;
        if (error === undefined) onClose();
        else onClose(error);
      };
      const armWatch = () => {
        stopWatch();
        const period = keepAlivePeriod();
        if (period <= 0 || finished || closedByCaller) return;
        const limit = Math.max(period, minPeriodMs) * silentPeriods;
        silenceTimer = setTimer(() => {
          silenceTimer = null;
          const error = new SyncStreamSilentError(limit);
          finish(error);
          controller.abort(error);
        }, limit);
      };

      const parse = createSseParser(
        (frame) => {
          if (closedByCaller || finished) return;
          onEvent(frameToEvent(frame));
        },
        () => {
          // The period is the longest of the latest gaps between two comments: the first gap
          // after the opening may be shorter than the server's pace, a coalesced pair shows none.
          const at = now();
          if (lastCommentAt !== null) {
            recentGaps.push(at - lastCommentAt);
            if (recentGaps.length > gapWindow) recentGaps.shift();
          }
          lastCommentAt = at;
        },
      );

      const read = async () => {
        const response = await doFetch(url, {
          method: 'GET',
          headers: { ...headers, Accept: 'text/event-stream' },
          signal: controller.signal,
          cache: 'no-store',
        });
        if (!response.ok || !response.body) {
          await response.body?.cancel().catch(() => undefined);
          throw new Error(`sync stream HTTP ${response.status}`);
        }
        const reader = response.body.getReader();
        const decoder = new TextDecoder('utf-8');
        armWatch();
        for (;;) {
          const { value, done } = await reader.read();
          if (done) break;
          if (closedByCaller || finished) return;
          parse(decoder.decode(value, { stream: true }));
          armWatch();
        }
        parse(decoder.decode());
      };

      read().then(
        () => finish(),
        (error: unknown) => {
          // An abort made by `close` is the caller's own doing, not a failure.
          if (closedByCaller) return;
          controller.abort();
          finish(error);
        },
      );

      return {
        close() {
          if (closedByCaller) return;
          closedByCaller = true;
          stopWatch();
          controller.abort();
        },
      };
    },
    async post(url, headers, message) {
      const response = await doFetch(url, {
        method: 'POST',
        headers: { ...headers, 'Content-Type': 'application/json' },
        body: JSON.stringify(message),
      });
      await response.body?.cancel().catch(() => undefined);
      if (!response.ok) throw new Error(`sync post HTTP ${response.status}`);
    },
  };
}
