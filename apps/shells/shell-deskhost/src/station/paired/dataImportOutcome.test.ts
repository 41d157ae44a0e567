import { describe, expect, it } from 'vitest';
import type { PrefetchReport } from '../../offline/prefetch/prefetchReport';
import { dataImportToast } from './dataImportOutcome';

const report = (over: Partial<PrefetchReport>): PrefetchReport => ({
  configs: 1,
  lists: 1,
  bundles: 3,
  failures: 0,
  unanswered: 0,
  timedOut: false,
  elapsedMs: 10,
  ...over,
});

describe('dataImportToast', () => {
  it('calls only a complete import a success', () => {
    expect(dataImportToast(report({}))).toEqual({ level: 'success', title: 'Sincronização', message: 'Dados importados para uso offline.' });
  });

  it.each([
    ['a failure', { failures: 1 }, 'Importação parcial (1 item não importado): parte dos dados pode faltar sem rede.'],
    ['requests without an answer', { failures: 1, unanswered: 2 }, 'Importação parcial (3 itens não importados): parte dos dados pode faltar sem rede.'],
    ['the time limit', { timedOut: true }, 'Importação parcial (tempo limite esgotado): parte dos dados pode faltar sem rede.'],
  ])('reports an import with %s as partial', (_case, over, message) => {
    expect(dataImportToast(report(over))).toEqual({ level: 'warning', title: 'Sincronização parcial', message });
  });
});
