import type { ShellToastInput } from '@mfe/shell-messages';
import { isCompleteImport, type PrefetchReport } from '../../offline/prefetch/prefetchReport';

/** What the operator is told when the import that held the screens ends. */
export function dataImportToast(report: PrefetchReport): ShellToastInput {
  if (isCompleteImport(report)) {
    return { level: 'success', title: 'Sincronização', message: 'Dados importados para uso offline.' };
  }
  const missing = report.failures + report.unanswered;
  const why = report.timedOut ? 'tempo limite esgotado' : `${missing} ${missing === 1 ? 'item não importado' : 'itens não importados'}`;
  return { level: 'warning', title: 'Sincronização parcial', message: `Importação parcial (${why}): parte dos dados pode faltar sem rede.` };
}
