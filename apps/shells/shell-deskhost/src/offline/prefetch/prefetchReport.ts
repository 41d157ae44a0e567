/** What one data import did. */
export interface PrefetchReport {
  /** Functional configurations fetched. */
  configs: number;
  /** Unparameterised GET operations answered 2xx. */
  lists: number;
  /** Bundles fetched 2xx through the proxy. */
  bundles: number;
  failures: number;
  /** Requests that ended without an answer (network down, a time limit) or were refused. */
  unanswered: number;
  /** The import's time ran out before every request settled. */
  timedOut: boolean;
  elapsedMs: number;
}

/** Only an import in which every request was answered with a success is complete. */
export function isCompleteImport(report: PrefetchReport): boolean {
  return report.failures === 0 && report.unanswered === 0 && !report.timedOut;
}

export function prefetchLogLine(report: PrefetchReport): string {
  return (
    `[shell-deskhost][offline] prefetch concluído em ${report.elapsedMs}ms — ` +
    `configs=${report.configs} lists=${report.lists} bundles=${report.bundles} falhas=${report.failures}`
  );
}

/** The word on a partial import: what is missing, so nobody takes it for a full one. */
export function partialImportLine(report: PrefetchReport): string {
  const parts = [`falhas=${report.failures}`, `sem resposta=${report.unanswered}`];
  if (report.timedOut) parts.push('tempo limite esgotado');
  return `[shell-deskhost][offline] importação parcial — ${parts.join(' ')}`;
}
