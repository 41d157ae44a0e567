import type { DesignTokens } from '@mfe/interface';
import { DEFAULT_SCHEMA_ICONS, SCHEMA_ICON_UNKNOWN } from '@mfe/schema/icons';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { TEST_TOKENS } from '../../../testing/layoutTestHarness';
import { mountNodes } from '../../../testing/schemaEngineMount';
import { BUILT_IN_ICON_NAMES } from './builtInIcons';

afterEach(() => vi.restoreAllMocks());

const svgOf = (root: HTMLElement) => root.querySelector('svg') as SVGElement;
const paths = (svg: SVGElement) => [...svg.querySelectorAll('path')].map((path) => path.getAttribute('d'));

describe('icons', () => {
  it('the vocabulary is the 61 names of its list, each drawn from the library catalogue', () => {
    expect(BUILT_IN_ICON_NAMES).toHaveLength(61);
    expect(new Set(BUILT_IN_ICON_NAMES).size).toBe(61);
    expect(BUILT_IN_ICON_NAMES.filter((name) => !(name in DEFAULT_SCHEMA_ICONS))).toEqual([]);
  });

  it('draws the built-in cart at 18 by 18 with stroke 1.8, round caps and joins, in the style colour', () => {
    const { container, errors } = mountNodes([{ type: 'icon', name: 'cart', color: '#123456' }]);
    expect(errors).toEqual([]);
    const svg = svgOf(container);
    expect(['width', 'viewBox', 'fill', 'stroke', 'stroke-width', 'stroke-linecap', 'stroke-linejoin'].map((name) => svg.getAttribute(name))).toEqual([
      '18', '0 0 24 24', 'none', 'currentColor', '1.8', 'round', 'round',
    ]);
    expect([svg.style.width, svg.style.height, svg.style.color]).toEqual(['18px', '18px', '#123456']);
    expect(paths(svg)).toEqual(DEFAULT_SCHEMA_ICONS.cart.d);
  });

  it.each<[string, Record<string, unknown>, Record<string, unknown>, (svg: SVGElement) => void]>([
    ['a theme glyph wins over the built-in one', { name: 'cart' }, { cart: 'M0 0h24' }, (svg) => expect(paths(svg)).toEqual(['M0 0h24'])],
    ['an inline glyph record with its own stroke', { name: 'cart', d: { paths: ['M1 1', ''], strokeWidth: 3, viewBox: '0 0 10 10' } }, {}, (svg) => {
      expect([paths(svg), svg.getAttribute('stroke-width'), svg.getAttribute('viewBox')]).toEqual([['M1 1'], '3', '0 0 10 10']);
    }],
    ['size and stroke width overrides', { name: 'bell', size: '24px', strokeWidth: 2 }, {}, (svg) => {
      expect([svg.getAttribute('width'), svg.style.height, svg.getAttribute('stroke-width')]).toEqual(['24', '24px', '2']);
    }],
    ['width and height from the style', { name: 'bell', style: { width: 30, height: '20px' } }, {}, (svg) => {
      expect([svg.style.width, svg.style.height]).toEqual(['30px', '20px']);
    }],
    ['a name from data without glyph draws the unknown marker', { name: '$screen.data.icon' }, {}, (svg) => expect(paths(svg)).toEqual(SCHEMA_ICON_UNKNOWN.d)],
  ])('%s', (_name, node, icons, check) => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    const { container, errors } = mountNodes([{ type: 'icon', ...node }], {
      tokens: { ...TEST_TOKENS, icons } as DesignTokens,
      slot: { matchedScreen: { screen: { id: 's', path: '/', data: { icon: 'foo' } }, pathname: '/', search: '', params: {}, query: {} } },
    });
    expect(errors).toEqual([]);
    check(svgOf(container));
    expect(warn.mock.calls.length).toBeLessThanOrEqual(1);
  });

  it('warns once for an unknown name from data and for a size that is not in pixels', () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    const nodes = [{ type: 'icon', name: '$item.icon' }, { type: 'icon', name: 'cart', size: '2rem' }];
    const collection = [{ type: 'collection', items: [{}], itemTemplate: nodes }];
    mountNodes(collection, { slot: {} }).unmount();
    const again = mountNodes(collection);
    expect(again.errors).toEqual([]);
    expect(again.container.querySelectorAll('svg')[1].getAttribute('width')).toBe('18');
    expect(warn.mock.calls.map(([text]) => text)).toEqual([
      `[SchemaSlot] ícone dinâmico "<nome>" sem glifo (nome veio de dado, não de config do layout — renderizando o marcador "desconhecido"). Declare 'theme.icons.<nome>' se o valor for esperado, ou confira a fonte de dado que preenche este campo.`,
      '[SchemaSlot] nó icon: size = "2rem" não é um comprimento em px — o tamanho do glifo vem do default (18px). Use número (24) ou px ("24px").',
    ]);
  });

  it.each<[string, Record<string, unknown>, Record<string, unknown>, string]>([
    ['a literal unknown name', { name: 'foo' }, {}, `[SchemaSlot] ícone "foo" sem glifo: declare 'theme.icons.foo' (design-tokens, formato { viewBox, d | paths[], fill, stroke, strokeWidth?, strokeLinecap?, strokeLinejoin? }) ou acrescente o nome ao vocabulário fechado em webSlots/icons — e faça o MESMO em shell-deskhost/src/weblayout/layout/webSlots/icons (os dois arquivos são cópia byte a byte, ver docs/reference/schema-engines-parity.md).`],
    ['a library-only name outside the vocabulary', { name: 'lock' }, {}, '[SchemaSlot] ícone "lock" sem glifo'],
    ['neither name nor glyph', {}, {}, "[SchemaSlot] nó icon sem 'name' nem 'd': declare um nome do vocabulário fechado, uma chave de 'theme.icons.<nome>' (design-tokens) ou um glifo inline em 'd'."],
    ['a theme glyph that is an empty object', { name: 'cart' }, { cart: {} }, "[SchemaSlot] theme.icons.cart declarado mas inválido (objeto sem 'd' nem 'paths' com ao menos um path SVG). Formato esperado: string | string[] | { viewBox, d | paths[], fill, stroke, strokeWidth?, strokeLinecap?, strokeLinejoin? }."],
    ['a theme glyph list without paths', { name: 'cart' }, { cart: [1] }, '[SchemaSlot] theme.icons.cart declarado mas inválido (lista sem nenhuma string de path SVG válida).'],
    ['an inline glyph that is a number', { name: 'cart', d: 7 }, {}, `[SchemaSlot] nó icon: 'd' inválido (tipo "number" não é string, string[] nem objeto).`],
  ])('fails for %s', (_name, node, icons, message) => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const { errors } = mountNodes([{ type: 'icon', ...node }], { tokens: { ...TEST_TOKENS, icons } as DesignTokens });
    expect(errors).toHaveLength(1);
    expect(errors[0].message.startsWith(message)).toBe(true);
  });
});
