import type { ScreenDefinition } from '@mfe/interface';
import { act, fireEvent, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { mountNodes } from '../../testing/schemaEngineMount';

afterEach(() => vi.restoreAllMocks());

const screens = [
  { id: 'produtos', path: '/produtos', regions: { main: { visible: true, slots: [{ component: 'feature-slot', variant: 'default', props: { featureId: 'catalogo' } }] } } },
] as ScreenDefinition[];
const mfeList = [{ id: 'catalogo', label: 'Catálogo' }];

describe('node kinds draw their elements and styles', () => {
  it.each<[string, unknown[], (root: HTMLElement) => void]>([
    ['a box with its text and resolved style', [{ text: 'Caixa aberto', style: { color: '$theme.colors.primary', borderWidth: 1 } }], (root) => {
      const box = root.querySelector('div div') as HTMLElement;
      expect(box.textContent).toBe('Caixa aberto');
      expect([box.style.color, box.style.borderStyle]).toEqual(['#0B6E4F', 'solid']);
    }],
    ['a nav holding its children', [{ type: 'nav', children: [{ type: 'text', text: 'a' }, { type: 'text', text: 'b' }] }], (root) => {
      expect(root.querySelector('nav')?.textContent).toBe('ab');
    }],
    ['a text with a number, a boolean, and a currency format', [
      { type: 'text', text: 12.5 },
      { type: 'text', text: true },
      { type: 'text', text: 1234.5, format: { kind: 'currency' } },
      { type: 'text', text: { not: 'text' } },
    ], (root) => {
      expect([...root.querySelectorAll('div > div')].map((el) => el.textContent)).toEqual(['12.5', 'true', 'R$\u00a01.234,50', '']);
    }],
    ['headings clamped to 1..6 and a paragraph', [
      { type: 'heading', text: 'Dois' },
      { type: 'heading', level: 9.7, text: 'Seis' },
      { type: 'heading', level: 0, text: 'Um' },
      { type: 'paragraph', text: 'P' },
    ], (root) => {
      expect(['h2', 'h6', 'h1', 'p'].map((tag) => root.querySelector(tag)?.textContent)).toEqual(['Dois', 'Seis', 'Um', 'P']);
    }],
    ['a scroll block', [{ type: 'scroll', style: { height: 40 }, children: [{ type: 'text', text: 'x' }] }], (root) => {
      const scroll = root.querySelector('.mfe-scroll-hide') as HTMLElement;
      expect([scroll.style.overflowY, scroll.style.height, scroll.textContent]).toEqual(['auto', '40px', 'x']);
    }],
    ['a divider and a spacer as empty styled blocks', [{ type: 'divider', style: { height: 1 } }, { type: 'spacer', style: { height: 24 } }], (root) => {
      expect([...root.querySelectorAll('div > div')].map((el) => [(el as HTMLElement).style.height, el.childNodes.length])).toEqual([['1px', 0], ['24px', 0]]);
    }],
    ['an unregistered type with children as a plain block, without children its text', [
      { type: 'badge', children: [{ type: 'text', text: 'dentro' }] },
      { type: 'badge', text: 'só texto' },
    ], (root) => {
      expect([...root.querySelectorAll(':scope > div')].map((el) => el.textContent)).toEqual(['dentro', 'só texto']);
    }],
    ['an input starting at its value', [{ type: 'input', inputType: 'email', value: 'a@b.c', placeholder: 'E-mail' }], (root) => {
      const input = root.querySelector('input') as HTMLInputElement;
      expect([input.type, input.value, input.placeholder]).toEqual(['email', 'a@b.c', 'E-mail']);
      fireEvent.change(input, { target: { value: 'x@y.z' } });
      expect(input.value).toBe('x@y.z');
    }],
    ['an image with fit, ratio, radius and its placeholder colour', [
      { type: 'image', src: 'https://cdn.example/p.png', alt: 'Produto', fit: 'cover', aspectRatio: 1.5, radius: 8, placeholder: '#eee', path: '/produtos' },
    ], (root) => {
      const image = root.querySelector('a img') as HTMLImageElement;
      expect([image.alt, image.style.objectFit, image.style.aspectRatio, image.style.borderRadius, image.style.background]).toEqual(['Produto', 'cover', '1.5 / 1', '8px', '#eee']);
      expect(root.querySelector('a')?.getAttribute('href')).toBe('/produtos');
      fireEvent.load(image);
      expect(image.style.background).toBe('');
    }],
    ['a link to a screen by id, active on that screen', [{ type: 'link', path: { type: 'screen', id: 'produtos' }, label: 'Produtos', style: { color: 'red' }, activeStyle: { fontWeight: 700 } }], (root) => {
      const link = root.querySelector('a') as HTMLAnchorElement;
      expect([link.getAttribute('href'), link.textContent, link.style.color, link.style.fontWeight]).toEqual(['/produtos', 'Produtos', 'red', '700']);
    }],
    ['a collection over "$screen.data.items": entries without path are spans', [{ type: 'collection', source: '$screen.data.items' }], (root) => {
      expect(root.querySelectorAll('a')).toHaveLength(0);
      const entries = [...(root.firstElementChild as HTMLElement).children];
      expect(entries.map((el) => [el.tagName, el.textContent])).toEqual([['SPAN', 'Um'], ['SPAN', 'Dois']]);
    }],
    ['a collection of items with icons, item styles and the active one', [
      {
        type: 'collection',
        itemStyle: { color: 'gray' },
        activeItemStyle: { color: 'green' },
        items: [
          { label: 'Produtos', icon: 'package', iconStyle: { width: 20 }, path: { type: 'mfe', id: 'catalogo' } },
          { label: 'Ajuda', path: 'https://brisko.example/ajuda', style: { color: 'blue' } },
        ],
      },
    ], (root) => {
      const [produtos, ajuda] = [...root.querySelectorAll('a')] as HTMLAnchorElement[];
      expect([produtos.getAttribute('href'), produtos.style.color, produtos.querySelector('svg')?.getAttribute('width')]).toEqual(['/produtos', 'green', '20']);
      expect([ajuda.getAttribute('href'), ajuda.target, ajuda.rel, ajuda.style.color]).toEqual(['https://brisko.example/ajuda', '_blank', 'noopener noreferrer', 'blue']);
    }],
    ['a collection item template rendered with $item, $parent and $data', [
      { type: 'collection', items: [{ name: 'A' }, { name: 'B' }], itemTemplate: [{ type: 'text', text: 'Item $item.name' }] },
    ], (root) => {
      expect(root.firstElementChild?.textContent).toBe('Item AItem B');
    }],
    ['a selector of sublayouts, locked layouts showing it unless hiddenWhenLocked', [
      { type: 'selector', source: 'sublayouts', label: 'Layout', labelStyle: { fontWeight: 700 } },
      { type: 'selector', source: 'themes', hiddenWhenLocked: true },
    ], (root) => {
      expect(root.querySelectorAll('select')).toHaveLength(1);
      const select = root.querySelector('select') as HTMLSelectElement;
      expect([select.value, select.getAttribute('aria-label'), root.querySelector('label')?.textContent]).toEqual(['caixa', 'Layout', 'Layout']);
    }],
    ['a selector of declared options by value, label or position', [
      { type: 'selector', value: 'b', options: [{ label: 'Alfa' }, { value: 'b', label: 'Beta' }, { value: 3 }] },
    ], (root) => {
      expect([...root.querySelectorAll('option')].map((el) => [el.value, el.textContent])).toEqual([['Alfa', 'Alfa'], ['b', 'Beta'], ['3', '3']]);
      expect((root.querySelector('select') as HTMLSelectElement).value).toBe('b');
    }],
  ])('%s', (_name, nodes, check) => {
    const { container, errors } = mountNodes(nodes, {
      path: '/produtos',
      slot: {
        screens,
        mfeList,
        matchedScreen: { screen: { ...screens[0], data: { items: [{ label: 'Um' }, { label: 'Dois' }] } }, pathname: '/produtos', search: '', params: {}, query: {} },
      },
    });
    expect(errors).toEqual([]);
    check(container);
  });
});

describe('node kinds refuse broken configuration with their messages', () => {
  it.each<[string, unknown, string]>([
    ['a map', { type: 'map' }, "[SchemaSlot] nó 'map' — NÃO SUPORTADO no shell-deskhost (PDV): não existe primitiva de mapa aqui (divergência deliberada, ver schema-engines-parity.md). Este layout não pode ser usado neste shell."],
    ['a geo position', { type: 'geo-position' }, "[SchemaSlot] nó 'geo-position' — NÃO SUPORTADO no shell-deskhost (PDV): não existe capability de geolocalização aqui (divergência deliberada, ver schema-engines-parity.md). Este layout não pode ser usado neste shell."],
    ['an action', { type: 'action' }, "[SchemaSlot] nó 'action' — NÃO SUPORTADO no shell-deskhost (PDV): mutação declarativa ainda não foi portada pra este weblayout (divergência registrada, ver schema-engines-parity.md). Este layout não pode ser usado neste shell."],
    ['a windowed collection', { type: 'collection', items: [], windowed: true }, "[SchemaSlot] nó 'collection' com 'windowed'/'onEndReached' — NÃO SUPORTADO no shell-deskhost (PDV): não existe primitiva 'VirtualList' aqui (divergência deliberada, ver schema-engines-parity.md). Remova as duas chaves neste layout."],
    ['an image with fit "fill"', { type: 'image', src: '/a.png', fit: 'fill' }, `[SchemaSlot] nó 'image' com 'fit' inválido ("fill") — aceita apenas 'cover'|'contain'.`],
    ['a link without a path', { type: 'link', label: 'x' }, `[SchemaSlot] nó 'link' sem 'path' resolvível (node={"type":"link","label":"x"}). O contrato do plugin é { type: 'link', path: '/rota' } — confira a chave no layout JSON.`],
    ['a button with an unknown action', { type: 'button', action: 'delete-all', label: 'x' }, "[SchemaSlot] nó 'button' com action 'delete-all' desconhecida. Ações disponíveis: set-theme, set-sublayout — ou use 'path' para navegar."],
    ['a query draft without children', { type: 'query-draft' }, `[SchemaSlot] nó 'query-draft' sem 'children' (node={"type":"query-draft"}). Rascunho sem controle dentro não acumula nada — o painel provavelmente foi declarado ao lado, não dentro.`],
    ['a query link without operations', { type: 'query-link', label: 'x' }, `[SchemaSlot] nó 'query-link' sem operação declarada (node={"type":"query-link","label":"x"}). Declare ao menos uma entre 'toggle', 'set', 'remove', 'step', 'clear' e 'apply' — controle que não muda nada é botão morto.`],
    ['a query link applying outside a draft', { type: 'query-link', apply: true }, `[SchemaSlot] nó 'query-link' com 'apply: true' fora de um 'query-draft' (node={"type":"query-link","apply":true}). Não existe rascunho para aplicar — em modo \`live\` cada controle já navega sozinho.`],
    ['a toggle without a value', { type: 'query-link', toggle: { param: 'marca' } }, `[SchemaSlot] 'toggle' precisa de 'param' e 'value' resolvíveis (node={"type":"query-link","toggle":{"param":"marca"}}). Contrato: { toggle: { param: 'marca', value: '$item.value' } }.`],
    ['a step without a numeric by', { type: 'query-link', step: { param: 'page', by: '1' } }, `[SchemaSlot] 'step' precisa de 'param' e 'by' numérico (node={"type":"query-link","step":{"param":"page","by":"1"}}). Contrato: { step: { param: 'page', by: 1, min: 1 } }.`],
    ['a query range without labels', { type: 'query-range', minParam: 'de', maxParam: 'ate' }, `[SchemaSlot] nó 'query-range' requer 'minParam', 'maxParam', 'minLabel', 'maxLabel' e 'applyLabel' (node={"type":"query-range","minParam":"de","maxParam":"ate"}). Rótulo é copy do tenant, nunca default do shell.`],
    ['a user menu with a "dropdown" variant', { type: 'user-menu', variant: 'dropdown' }, `[SchemaSlot] nó 'user-menu' com 'variant' desconhecido ("dropdown"). Aceitos: badge, inline.`],
    ['a user menu item with an unknown action', { type: 'user-menu', items: [{ label: 'x', action: 'reboot' }] }, `[SchemaSlot] nó 'user-menu': items[0].action = "reboot" desconhecido. A única ação do nó é 'logout' (o resto é navegação por 'path').`],
    ['a hidden predicate without operator', { type: 'text', hidden: { value: 1 } }, `[SchemaSlot] predicado 'hidden' sem operador reconhecido (node.hidden={"value":1}). Operadores: equals, notEquals, gt, gte, lt, lte, empty, notEmpty — ex.: { "value": "$data.page.total", "gt": 0 }.`],
    [
      'two disclosures of one group opening by default',
      { children: [{ type: 'disclosure', id: 'a', group: 'menu', defaultOpen: true, label: 'A' }, { type: 'disclosure', id: 'b', group: 'menu', defaultOpen: true, label: 'B' }] },
      "[SchemaSlot] disclosure group 'menu' tem mais de um membro com 'defaultOpen: true'. Grupo é exclusivo por definição (abrir um fecha os irmãos) — deixe defaultOpen em NO MÁXIMO um nó do grupo.",
    ],
  ])('%s', (_name, node, message) => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const { errors } = mountNodes([node]);
    expect(errors.map((error) => error.message)).toEqual([message]);
  });
});

describe('the engine around the kinds', () => {
  it('hides nodes by predicate and reports a raw tag or attribute once, drawing the node without it', () => {
    const errors = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const nodes = [
      { type: 'text', text: 'oculto', hidden: { value: '$route.query.page', equals: 1 } },
      { type: 'text', text: 'visível', attrs: { onclick: 'alert(1)' } },
    ];
    const { container, rerender } = mountNodes(nodes, { path: '/?page=1', slot: { matchedScreen: null } });
    rerender(<></>);
    const again = mountNodes(nodes, { path: '/?page=1' });
    expect(container.textContent).toBe('');
    expect(again.container.textContent).toContain('visível');
    expect(again.container.querySelector('[onclick]')).toBeNull();
    const dialect = errors.mock.calls.filter(([text]) => String(text).includes('dialeto de ambiente banido'));
    expect(dialect.map(([text]) => text)).toEqual([
      `[SchemaSlot] nó 'text' usa attrs (dialeto de ambiente banido) — vocabulário canônico não aceita tag/atributo DOM crus. Use um nó semântico registrado (heading/paragraph/nav) e remova a chave (node={"type":"text","text":"visível","attrs":{"onclick":"alert(1)"}}).`,
    ]);
  });

  it('opens and closes a disclosure; opening a group member closes its sibling; a drawer wraps the panel', () => {
    mountNodes([
      { type: 'disclosure', id: 'vendas', group: 'menu', defaultOpen: true, label: 'Vendas', content: [{ type: 'text', text: 'painel vendas' }] },
      { type: 'disclosure', id: 'estoque', group: 'menu', label: 'Estoque', mode: 'drawer', overlayStyle: { background: 'black' }, panelStyle: { padding: 4 }, content: [{ type: 'text', text: 'painel estoque' }] },
    ]);
    const vendas = screen.getByRole('button', { name: 'Vendas' });
    const estoque = screen.getByRole('button', { name: 'Estoque' });
    expect([vendas.getAttribute('aria-expanded'), estoque.getAttribute('aria-expanded')]).toEqual(['true', 'false']);
    fireEvent.click(estoque);
    expect([vendas.getAttribute('aria-expanded'), estoque.getAttribute('aria-expanded')]).toEqual(['false', 'true']);
    expect(screen.queryByText('painel vendas')).toBeNull();
    const panel = screen.getByText('painel estoque').parentElement as HTMLElement;
    expect([panel.style.padding, (panel.parentElement as HTMLElement).style.background]).toEqual(['4px', 'black']);
    fireEvent.click(estoque);
    expect(screen.queryByText('painel estoque')).toBeNull();
  });

  it('lays the hover style over the base for a mouse but not a touch, the press style over both, and drops them on leave', () => {
    const { container } = mountNodes([{ text: 'x', style: { color: 'black' }, hoverStyle: { color: 'blue' }, pressedStyle: { color: 'red', transform: 'scale(0.9)' } }]);
    const box = container.querySelector('div div') as HTMLElement;
    fireEvent.pointerEnter(box, { pointerType: 'touch' });
    expect(box.style.color).toBe('black');
    fireEvent.pointerEnter(box, { pointerType: 'mouse' });
    expect(box.style.color).toBe('blue');
    fireEvent.pointerDown(box);
    expect([box.style.color, box.style.transform]).toEqual(['red', 'scale(0.9)']);
    fireEvent.pointerUp(box);
    expect(box.style.color).toBe('blue');
    fireEvent.pointerLeave(box);
    expect(box.style.color).toBe('black');
  });

  it('under reduced motion drops transitions everywhere and movement from the overlays', () => {
    const listeners = new Set<() => void>();
    let reduce = false;
    vi.spyOn(window, 'matchMedia').mockImplementation(
      (query: string) =>
        ({
          get matches() {
            return query === '(prefers-reduced-motion: reduce)' && reduce;
          },
          media: query,
          addEventListener: (_type: string, listener: () => void) => listeners.add(listener),
          removeEventListener: (_type: string, listener: () => void) => listeners.delete(listener),
        }) as unknown as MediaQueryList,
    );
    const { container } = mountNodes([{ text: 'x', style: { transition: 'all 1s', transform: 'none' }, hoverStyle: { transform: 'translateY(-2px)', color: 'blue' } }]);
    const box = container.querySelector('div div') as HTMLElement;
    fireEvent.pointerEnter(box, { pointerType: 'mouse' });
    expect([box.style.transition, box.style.transform, box.style.color]).toEqual(['all 1s', 'translateY(-2px)', 'blue']);
    act(() => {
      reduce = true;
      for (const listener of listeners) listener();
    });
    expect([box.style.transition, box.style.transform, box.style.color]).toEqual(['', 'none', 'blue']);
  });

  it('runs a button action through the slot properties and opens a path by its kind', () => {
    const onThemeChange = vi.fn();
    const open = vi.spyOn(window, 'open').mockImplementation(() => null);
    const { location } = mountNodes(
      [
        { type: 'button', action: 'set-theme', value: 'escuro', label: 'Tema' },
        { type: 'button', path: 'https://brisko.example/ajuda', label: 'Ajuda', icon: 'help-circle' },
        { type: 'button', path: '/produtos?page=2', label: 'Produtos' },
      ],
      { slot: { onThemeChange } },
    );
    fireEvent.click(screen.getByRole('button', { name: 'Tema' }));
    expect(onThemeChange).toHaveBeenCalledWith('escuro');
    fireEvent.click(screen.getByRole('button', { name: 'Ajuda' }));
    expect(open).toHaveBeenCalledWith('https://brisko.example/ajuda', '_blank', 'noopener,noreferrer');
    expect(screen.getByRole('button', { name: 'Ajuda' }).querySelector('svg')).not.toBeNull();
    fireEvent.click(screen.getByRole('button', { name: 'Produtos' }));
    expect(location()).toBe('/produtos?page=2');
  });
});
