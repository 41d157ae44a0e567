import { describe, expect, it } from 'vitest';
import { readBottomTabsConfig } from './bottomTabsConfig';

const P = '[nav-menu::bottom-tabs-fab]';
const tabs = [{ path: '/a', label: 'A' }, { path: '/b', label: 'B' }, { path: '/c', label: 'C' }, { path: '/d', label: 'D' }];
const fab = (extra: Record<string, unknown> = {}) => ({ items: tabs, fab: { path: '/venda', ariaLabel: 'Nova venda', ...extra }, fabStyle: { height: 56 } });

describe('readBottomTabsConfig', () => {
  it.each<[string, Record<string, unknown>, string]>([
    ['activeStyle', { items: tabs, activeStyle: {} }, `${P} props.activeStyle não existe neste contrato — use "activeItemStyle" (mesma chave que collection/schemaNodeTypes/BackofficeMenuSlot usam para o estilo do item ativo).`],
    ['no items', {}, `${P} props.items é obrigatório e precisa ser um array não vazio de { path, label?, icon? }.`],
    ['an empty item list', { items: [] }, `${P} props.items é obrigatório e precisa ser um array não vazio de { path, label?, icon? }.`],
    ['a tab without path', { items: [tabs[0], { label: 'X' }] }, `${P} props.items[1].path é obrigatório (contrato do link — path ausente é config inválida, não item mudo).`],
    ['a tab with a blank path', { items: [{ path: ' ', label: 'X' }] }, `${P} props.items[0].path é obrigatório (contrato do link — path ausente é config inválida, não item mudo).`],
    ['a tab that is not an object', { items: ['/a'] }, `${P} props.items[0].path é obrigatório (contrato do link — path ausente é config inválida, não item mudo).`],
    ['a tab without a name', { items: [{ path: '/a', icon: 'home' }] }, `${P} props.items[0] não declara "label" nem "ariaLabel" — um item só-ícone precisa de nome acessível (ariaLabel) quando não há rótulo visível.`],
    ['a button without path', { items: tabs, fab: { ariaLabel: 'x' }, fabStyle: { height: 56 } }, `${P} props.fab.path é obrigatório quando "fab" é declarado.`],
    ['a button without a name', { items: tabs, fab: { path: '/v', icon: 'cart' }, fabStyle: { height: 56 } }, `${P} props.fab não declara "label" nem "ariaLabel" — o FAB é sempre ícone-only e precisa de nome acessível declarado.`],
    ['an unknown placement', fab({ placement: 'top' }), `${P} props.fab.placement inválido (recebido: "top") — valores aceitos: "overlay" | "column".`],
    ['an unknown alignment', fab({ align: 5 }), `${P} props.fab.align inválido (recebido: 5) — valores aceitos: "raised" | "inline".`],
    ['a column index on an overlay', fab({ columnIndex: 2 }), `${P} props.fab.columnIndex só existe com props.fab.placement: "column" (no modo "overlay" o FAB é sobreposto ao centro da barra e não ocupa coluna nenhuma).`],
    ['a column index past the tabs', fab({ placement: 'column', columnIndex: 5 }), `${P} props.fab.columnIndex precisa ser um inteiro entre 0 e 4 (a coluna do FAB entra ENTRE os itens; recebido: 5).`],
    ['a fractional column index', fab({ placement: 'column', columnIndex: 1.5 }), `${P} props.fab.columnIndex precisa ser um inteiro entre 0 e 4 (a coluna do FAB entra ENTRE os itens; recebido: 1.5).`],
    ['a button without a height', { ...fab(), fabStyle: { height: '56px' } }, `${P} props.fab foi declarado mas fabStyle.height não é um número > 0 — a elevação do FAB no mobile é derivada da altura real (metade dela), não um chute fixo. Declare fabStyle.height (recebido: "56px").`],
    ['a button without any style', { items: tabs, fab: { path: '/v', label: 'V' } }, `${P} props.fab foi declarado mas fabStyle.height não é um número > 0 — a elevação do FAB no mobile é derivada da altura real (metade dela), não um chute fixo. Declare fabStyle.height (recebido: undefined).`],
    ['a zero icon stroke', { items: tabs, iconStyle: { strokeWidth: 0 } }, `${P} props.iconStyle.strokeWidth precisa ser um número > 0 (recebido: 0).`],
    ['a text button icon stroke', { items: tabs, fabIconStyle: { strokeWidth: '2' } }, `${P} props.fabIconStyle.strokeWidth precisa ser um número > 0 (recebido: "2").`],
  ])('refuses %s', (_name, config, message) => {
    expect(() => readBottomTabsConfig(config, {})).toThrow(message);
  });

  it('reads the defaults, theme references and a tab named only for assistive technology', () => {
    const tokens = { colors: { primary: '#0B6E4F' } };
    const config = readBottomTabsConfig(
      {
        items: [{ path: '/', ariaLabel: 'Início', icon: 'home' }],
        fab: { path: '/venda', label: 'Venda', placement: 'column', columnIndex: 0 },
        fabStyle: { height: 56, background: '$theme.colors.primary' },
        itemStyle: 'not a style',
        style: { color: '$theme.colors.missing' },
      },
      tokens,
    );
    expect(config.items).toEqual([{ path: '/', ariaLabel: 'Início', icon: 'home', label: undefined }]);
    expect(config.fab).toMatchObject({ placement: 'column', align: 'raised', columnIndex: 0 });
    expect(config.fabStyle).toEqual({ height: 56, background: '#0B6E4F' });
    expect(config.itemStyle).toEqual({});
    expect(config.style).toEqual({ color: '$theme.colors.missing' });
    expect(config.exact).toBe(false);
    expect(readBottomTabsConfig({ items: tabs, fab: 'no', exact: true }, {})).toMatchObject({ fab: undefined, exact: true });
  });
});
