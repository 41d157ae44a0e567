import type { SchemaNode } from '@mfe/schema';

/** One line of the summary: a catalogue icon, a label and the value node. */
function summaryLine(icon: string, label: string, value: SchemaNode): SchemaNode {
  return {
    type: 'stack',
    direction: 'row',
    style: { alignItems: 'center', gap: 6 },
    children: [{ type: 'icon', name: icon, size: 18 }, { type: 'text', value: label }, value],
  };
}

/**
 * The schema document of the sample screen, as a tenant would write it: theme tokens, formatted
 * values, the tenant's own icon ("cart", from its theme) beside catalogue ones, a line shown only
 * while nothing waits to be sent, and one node with a wrong format declaration, which must cost
 * that node alone.
 */
export const cashSummaryDocument: SchemaNode[] = [
  {
    type: 'stack',
    style: { padding: 16, gap: 8, color: '$theme.colors.text' },
    children: [
      {
        type: 'stack',
        direction: 'row',
        style: { alignItems: 'center', gap: 8 },
        children: [
          { type: 'icon', name: 'cart', size: 28, color: '$theme.colors.primary' },
          { type: 'heading', level: 2, value: 'Resumo do caixa', style: { color: '$theme.colors.primary', margin: 0 } },
        ],
      },
      { type: 'paragraph', value: 'Operador: ${data.operador}', style: { margin: 0, color: '$theme.colors.textSecondary' } },
      summaryLine('receipt', 'Vendas do dia:', { type: 'text', value: '$data.totalVendas', format: { kind: 'currency' }, style: { fontWeight: 700 } }),
      summaryLine('percent', 'Descontos:', { type: 'text', value: '$data.descontos', format: { kind: 'percent', maximumFractionDigits: 1 } }),
      summaryLine('calendar', 'Abertura:', { type: 'text', value: '$data.abertura', format: { kind: 'date', dateStyle: 'short', timeZone: 'UTC' } }),
      { type: 'divider', style: { height: 1, backgroundColor: '$theme.colors.border' } },
      { type: 'text', value: 'Nenhuma venda pendente de envio.', hidden: { value: '$data.pendentes', gt: 0 } },
      { type: 'text', value: 'Há ${data.pendentes} venda(s) pendente(s) de envio.', hidden: { value: '$data.pendentes', equals: 0 } },
      // A declaration mistake: "moeda" is no format kind. Only this node fails.
      { type: 'text', value: '$data.totalVendas', format: { kind: 'moeda' } },
      { type: 'text', value: 'Fim do resumo.', style: { color: '$theme.colors.textSecondary' } },
    ],
  },
];
