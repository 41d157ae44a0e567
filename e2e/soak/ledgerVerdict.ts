/** One write as the back end's idempotency ledger shows it, in the order it first arrived. */
export interface LedgerWrite {
  clientRequestId: string;
  status: number;
  receipts: number;
}

export interface LedgerVerdict {
  queued: number;
  /** Queued writes the server performed (first answer 201). */
  accepted: number;
  /** Repeats of known ids the server answered again without performing them. */
  duplicates: number;
  /** Queued writes the server never received. */
  lost: string[];
  /** Queued writes the server received but refused. */
  refused: string[];
  /** Subjects whose writes reached the server in another order than they were made. */
  outOfOrder: string[];
}

/**
 * Holds the server's ledger against the writes each subject queued, in the order it queued them:
 * each must be there (the ledger keeps one entry per id, so "there" means exactly once), accepted,
 * and first received in the subject's order.
 */
export function judgeLedger(queuedBySubject: ReadonlyMap<string, readonly string[]>, ledger: readonly LedgerWrite[]): LedgerVerdict {
  const byId = new Map(ledger.map((write, index) => [write.clientRequestId, { ...write, index }]));
  const verdict: LedgerVerdict = { queued: 0, accepted: 0, duplicates: 0, lost: [], refused: [], outOfOrder: [] };
  for (const [subject, ids] of queuedBySubject) {
    let previous = -1;
    let inOrder = true;
    for (const id of ids) {
      verdict.queued += 1;
      const write = byId.get(id);
      if (!write) {
        verdict.lost.push(id);
        continue;
      }
      verdict.duplicates += write.receipts - 1;
      if (write.status === 201) verdict.accepted += 1;
      else verdict.refused.push(id);
      if (write.index < previous) inOrder = false;
      previous = write.index;
    }
    if (!inOrder) verdict.outOfOrder.push(subject);
  }
  return verdict;
}
