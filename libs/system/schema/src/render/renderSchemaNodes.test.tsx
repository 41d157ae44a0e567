import { act, render } from '@testing-library/react';
import { useState, type ReactNode } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi, type MockInstance } from 'vitest';
import '../kinds/registerCoreSchemaNodes';
import { registerSchemaNode } from '../nodeRegistry';
import { renderDocument, testContext } from '../tests/renderDocument';
import { renderSchemaNodes } from './renderSchemaNodes';

function Exploding(): never {
  throw new Error('primitiva quebrou');
}

let errors: MockInstance<(...args: unknown[]) => void>;
beforeEach(() => {
  errors = vi.spyOn(console, 'error').mockImplementation(() => undefined);
});
afterEach(() => {
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
});

/** Registers a stateful kind that draws "vivo" until `explode` breaks its state (the last one mounted). */
function registerTicking(type: string): { explode: () => void } {
  let breakState: () => void = () => undefined;
  function Ticking() {
    const [broken, setBroken] = useState(false);
    breakState = () => setBroken(true);
    if (broken) throw new Error('estado inválido');
    return <span>vivo</span>;
  }
  registerSchemaNode(type, (_node, _ctx, _children, key) => <Ticking key={key} />);
  return { explode: () => breakState() };
}

/** The library's own error lines (React adds its own report of caught errors). */
function libraryErrors(): unknown[] {
  return errors.mock.calls.map((call) => call[0]).filter((line) => typeof line === 'string' && line.startsWith('[@mfe/schema]'));
}

describe('renderSchemaNodes', () => {
  it('renders nothing for an absent or empty list and keys nodes by prefix and index', () => {
    const ctx = testContext();
    expect(renderSchemaNodes(undefined, ctx, 'k')).toBeNull();
    expect(renderSchemaNodes([], ctx, 'k')).toBeNull();
    const elements = renderSchemaNodes([{ type: 'text', value: 'a' }, { type: 'text', value: 'b' }], ctx, 'raiz') as Array<{ key: string }>;
    expect(elements.map((element) => element.key)).toEqual(['raiz-0', 'raiz-1']);
  });

  it('keys one list by the prefix of each drawing (a template drawn once per item)', () => {
    const ctx = testContext();
    const list = [{ type: 'text', value: 'a' }, { type: 'text', value: 'b' }];
    const keys = (prefix: string) => (renderSchemaNodes(list, ctx, prefix) as Array<{ key: string }>).map((element) => element.key);
    expect([keys('item-0'), keys('item-1'), keys('item-0')]).toEqual([
      ['item-0-0', 'item-0-1'],
      ['item-1-0', 'item-1-1'],
      ['item-0-0', 'item-0-1'],
    ]);
    list.push({ type: 'text', value: 'c' });
    expect(keys('item-0')).toEqual(['item-0-0', 'item-0-1', 'item-0-2']);
  });

  it('hands renderers their key and a renderChildren that takes an override context', () => {
    const seen: string[] = [];
    registerSchemaNode('probe-scope', (node, ctx, renderChildren, key) => {
      seen.push(key);
      return renderChildren(node.children, `${key}-inner`, { ...ctx, item: { name: 'de dentro' } });
    });
    const container = renderDocument([{ type: 'probe-scope', children: [{ type: 'text', value: '$item.name' }] }], testContext({ item: { name: 'de fora' } }));
    expect(container.textContent).toBe('de dentro');
    expect(seen).toEqual(['doc-0']);
  });

  it('contains a mount failure to the node, logs it once, and keeps siblings and ancestors drawn', () => {
    const ctx = testContext({ platform: { ...testContext().platform, Image: Exploding } });
    const { container, rerender } = render(
      <>{renderSchemaNodes([{ type: 'box', children: [{ type: 'image', src: 'a.png' }, { type: 'text', value: 'irmão' }] }], ctx, 'doc')}</>,
    );
    expect(container.textContent).toBe('⚠ schema: nó "image" falhou ao montar: primitiva quebrou' + 'irmão');
    rerender(<>{renderSchemaNodes([{ type: 'box', children: [{ type: 'image', src: 'a.png' }, { type: 'text', value: 'irmão' }] }], ctx, 'doc')}</>);
    expect(libraryErrors()).toEqual(['[@mfe/schema] nó "image" falhou ao montar: primitiva quebrou']);
  });

  it('prefers the declared fallback on a mount failure', () => {
    const ctx = testContext({ platform: { ...testContext().platform, Image: Exploding } });
    const container = renderDocument([{ type: 'image', src: 'a.png', fallback: [{ type: 'text', value: 'sem imagem' }] }], ctx);
    expect(container.textContent).toBe('sem imagem');
    expect(libraryErrors()).toEqual(['[@mfe/schema] nó "image" falhou ao montar: primitiva quebrou — usando node.fallback declarado.']);
  });

  it('recovers state-driven failures of a stateful kind without touching its siblings', () => {
    const { explode } = registerTicking('probe-stateful');
    const container = renderDocument([{ type: 'probe-stateful' }, { type: 'text', value: 'irmão' }]);
    expect(container.textContent).toBe('vivoirmão');
    act(explode);
    expect(container.textContent).toBe('⚠ schema: nó "probe-stateful" falhou ao montar: estado inválidoirmão');
  });

  it('replaces a node that fails after mounting inside a list by its fallback, its siblings drawn', () => {
    let broken = false;
    function Fragile({ alt }: { alt?: string }) {
      if (broken) throw new Error('primitiva quebrou');
      return <img alt={alt} />;
    }
    const ctx = testContext({ platform: { ...testContext().platform, Image: Fragile } });
    const document = [
      {
        type: 'box',
        children: [
          { type: 'text', value: 'antes' },
          { type: 'image', src: 'a.png', alt: 'foto', fallback: [{ type: 'text', value: 'sem foto' }] },
          { type: 'text', value: 'depois' },
        ],
      },
    ];
    const { container, rerender } = render(<>{renderSchemaNodes(document, ctx, 'doc')}</>);
    expect([container.textContent, container.querySelector('img')?.alt]).toEqual(['antesdepois', 'foto']);
    broken = true;
    rerender(<>{renderSchemaNodes(document, ctx, 'doc')}</>);
    expect([container.textContent, container.querySelector('img')]).toEqual(['antessem fotodepois', null]);
    rerender(<>{renderSchemaNodes(document, ctx, 'doc')}</>);
    expect(libraryErrors()).toEqual(['[@mfe/schema] nó "image" falhou ao montar: primitiva quebrou — usando node.fallback declarado.']);
  });

  it('contains a stateful kind inside a list on its own: its failure leaves its siblings mounted', () => {
    const { explode } = registerTicking('probe-nested-stateful');
    const container = renderDocument([{ type: 'box', children: [{ type: 'text', value: 'irmão' }, { type: 'probe-nested-stateful' }] }]);
    const sibling = container.querySelector('span');
    expect(container.textContent).toBe('irmãovivo');
    act(explode);
    expect(container.textContent).toBe('irmão⚠ schema: nó "probe-nested-stateful" falhou ao montar: estado inválido');
    expect(container.querySelector('span')).toBe(sibling);
  });

  it.each([
    ['two lists deep', [{ type: 'box', children: [{ type: 'text', value: 'tio' }, { type: 'box', children: [{ type: 'image', src: 'a.png' }, { type: 'text', value: 'irmão' }] }] }]],
    ['under a kind that draws its own component', [{ type: 'box', children: [{ type: 'text', value: 'tio' }, { type: 'probe-wrapper', children: [{ type: 'image', src: 'a.png' }, { type: 'text', value: 'irmão' }] }] }]],
  ])('contains a failure %s to the failing node, reported once with its kind', (_label, document) => {
    // A component of the kind's own that renders its children (and would fail with them if they had no containment).
    function Wrapper({ children }: { children?: ReactNode }) {
      return <section>{children}</section>;
    }
    registerSchemaNode('probe-wrapper', (node, _ctx, renderChildren, key) => <Wrapper key={key}>{renderChildren(node.children, key)}</Wrapper>);
    const ctx = testContext({ platform: { ...testContext().platform, Image: Exploding } });
    const { container, rerender } = render(<>{renderSchemaNodes(document, ctx, 'doc')}</>);
    expect(container.textContent).toBe('tio' + '⚠ schema: nó "image" falhou ao montar: primitiva quebrou' + 'irmão');
    rerender(<>{renderSchemaNodes(document, ctx, 'doc')}</>);
    expect(container.textContent).toBe('tio' + '⚠ schema: nó "image" falhou ao montar: primitiva quebrou' + 'irmão');
    expect(libraryErrors()).toEqual(['[@mfe/schema] nó "image" falhou ao montar: primitiva quebrou']);
  });

  it('reports once a kind that draws its own component and fails after drawing its children', () => {
    registerSchemaNode('probe-late-failure', (node, _ctx, renderChildren, key) => {
      renderChildren(node.children, key);
      throw new Error('contrato quebrado');
    });
    const container = renderDocument([{ type: 'box', children: [{ type: 'probe-late-failure', children: [{ type: 'text', value: 'x' }] }, { type: 'text', value: 'irmão' }] }]);
    expect(container.textContent).toBe('⚠ schema: nó "probe-late-failure" falhou: contrato quebrado' + 'irmão');
    expect(libraryErrors()).toEqual(['[@mfe/schema] nó "probe-late-failure" falhou: contrato quebrado']);
  });

  it('draws nothing for a failure in production, and still logs it', () => {
    vi.stubGlobal('__DEV__', false);
    const container = renderDocument([{ type: 'nao-existe' }, { type: 'text', value: 'ok' }]);
    expect(container.textContent).toBe('ok');
    expect(libraryErrors()).toEqual([
      `[@mfe/schema] nó "nao-existe" sem renderer registrado — registre via registerSchemaNode("nao-existe", ...) ou corrija o 'type' no layout JSON.`,
    ]);
  });

  it('treats an entry that is not a node as a node without kind', () => {
    const container = renderDocument([null, 'texto', { type: 'text', value: 'ok' }]);
    expect(container.textContent).toContain('nó "undefined" sem renderer registrado');
    expect(container.textContent?.endsWith('ok')).toBe(true);
  });

  it('draws the marker in the theme’s danger colour, without View or Text nothing', () => {
    const ctx = testContext({ theme: { colors: { danger: '', error: '#c00', text: '#111' } } });
    const container = renderDocument([{ type: 'nao-existe' }], ctx);
    expect(container.querySelector('div')?.getAttribute('data-style')).toBe(
      JSON.stringify({ borderWidth: 1, borderStyle: 'solid', borderColor: '#c00', borderRadius: 4, paddingVertical: 2, paddingHorizontal: 6, alignSelf: 'flex-start' }),
    );
    expect(container.querySelector('span')?.getAttribute('data-style')).toBe(JSON.stringify({ color: '#c00', fontSize: 11 }));
    expect(renderDocument([{ type: 'nao-existe' }], testContext({ platform: {} })).textContent).toBe('');
  });
});
