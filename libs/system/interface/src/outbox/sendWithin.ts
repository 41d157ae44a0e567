import { OutboxSendError } from './outboxFailure';
import type { OutboxOperation, OutboxSender } from './outboxTypes';

/** A timer of the engine's clock: runs `wake` after `ms` and answers its canceller. */
export type OutboxTimer = (wake: () => void, ms: number) => () => void;

/** What a send that ran out of time leaves on its record. */
export function sendTimedOutMessage(limitMs: number, id: string): string {
  return `[outbox] envio sem resposta em ${Math.round(limitMs / 100) / 10} s — abortado; a escrita continua na fila e sai de novo com o mesmo clientRequestId (op=${id}).`;
}

/**
 * Sends `operation` and settles with the send, or fails as transient once `limitMs` has passed:
 * a hung server must not hold the whole queue. The sender receives a signal that aborts at that
 * moment (so its request is let go, and a later resend does not overlap it); whatever the send
 * answers after the limit is ignored. A resend is safe: the server recognises the write by its id.
 */
export function sendWithin(send: OutboxSender, operation: OutboxOperation, limitMs: number, setTimer: OutboxTimer): Promise<void> {
  const controller = new AbortController();
  return new Promise<void>((resolve, reject) => {
    let settled = false;
    let cancel: () => void = () => undefined;
    const settle = (outcome: () => void) => {
      if (settled) return;
      settled = true;
      cancel();
      outcome();
    };
    cancel = setTimer(() => {
      const timedOut = new OutboxSendError(sendTimedOutMessage(limitMs, operation.id), { permanent: false });
      settle(() => reject(timedOut));
      controller.abort(timedOut);
    }, limitMs);
    // A sender that throws at once fails like one that rejects.
    Promise.resolve()
      .then(() => send(operation, { signal: controller.signal }))
      .then(
        () => settle(resolve),
        (error: unknown) => settle(() => reject(error)),
      );
  });
}
