import { afterEach, beforeEach, describe, expect, it, vi, type MockInstance } from 'vitest';
import '../kinds/registerCoreSchemaNodes';
import { renderDocument, testContext } from '../tests/renderDocument';
import { DEFAULT_SCHEMA_ICONS } from './defaultSchemaIcons';
import { normalizeSchemaIconGlyph, resolveSchemaIconGlyphInput, SCHEMA_ICON_UNKNOWN } from './normalizeSchemaIconGlyph';
import { resolveSchemaGlyphChain } from './resolveSchemaGlyphChain';
import { getSchemaIcon, listSchemaIconNames, registerSchemaIcon, registerSchemaIcons } from './schemaIconRegistry';

const CATALOGUE_NAMES = `search, user, heart, cart, menu, chevron-down, device, monitor, chart, store, map-pin, message-circle,
whatsapp, tag, home, file-text, alert-triangle, settings, help-circle, users, user-circle, git-branch, at-sign, id-badge, link,
gem, package, package-2, award, folder-tree, layers, library, list-tree, list-checks, circle-dollar-sign, warehouse, image,
database, percent, megaphone, ticket, gift, receipt, shopping-bag, globe, languages, credit-card, layout-dashboard, bell,
shield-check, receipt-text, calendar-clock, coins, key-round, layout-template, plug-zap, radio-tower, tablet, mail, grid, shield,
sliders, folder, trending-up, briefcase, boxes, package-plus, lock, history, logout, filter, play, list, plus, share-2,
check-square, clock, paperclip, arrow-right, arrow-up, eye, hash, flag, flag-checkered, check-circle, bar-chart, target,
calendar, sticky-note, diff, mountain, gas-pump, fork-knife, road, motorcycle, helmet, gear`.split(/,\s*/);

let warnings: MockInstance<(...args: unknown[]) => void>;
beforeEach(() => {
  warnings = vi.spyOn(console, 'warn').mockImplementation(() => undefined);
});
afterEach(() => vi.restoreAllMocks());

describe('icon catalogue', () => {
  it('registers the 97 catalogue names at load, gear being settings', () => {
    expect(CATALOGUE_NAMES).toHaveLength(97);
    expect(listSchemaIconNames().slice(0, 97)).toEqual(CATALOGUE_NAMES);
    expect(getSchemaIcon('gear')).toEqual(getSchemaIcon('settings'));
  });

  it('draws 96 distinct glyphs on the 24-unit grid, none like the unknown one', () => {
    const drawings = new Set(Object.values(DEFAULT_SCHEMA_ICONS).map((glyph) => glyph.d.join(' ')));
    expect(drawings.size).toBe(96);
    expect(drawings.has(SCHEMA_ICON_UNKNOWN.d.join(' '))).toBe(false);
    for (const glyph of Object.values(DEFAULT_SCHEMA_ICONS)) {
      const numbers = glyph.d.join(' ').match(/-?\d+(\.\d+)?/g)?.map(Number) ?? [];
      expect(Math.max(...numbers.map(Math.abs))).toBeLessThanOrEqual(24);
    }
  });
});

describe('glyph inputs', () => {
  it.each([
    ['M0 0L1 1', { d: ['M0 0L1 1'] }],
    ['', undefined],
    [['M0 0', '', 3, 'M1 1'], { d: ['M0 0', 'M1 1'] }],
    [[''], undefined],
    [{ paths: ['M0 0L1 1'], viewBox: '0 0 16 16', fill: 3, strokeWidth: 2, strokeLinecap: 'round', strokeLinejoin: 'weird' }, { d: ['M0 0L1 1'], viewBox: '0 0 16 16', strokeWidth: 2, strokeLinecap: 'round' }],
    [{ d: 'M2 2', paths: ['M0 0'] }, { d: ['M2 2'] }],
    [{}, undefined],
    [42, undefined],
  ])('normalises %j', (input, glyph) => {
    expect(normalizeSchemaIconGlyph(input)).toEqual(glyph);
  });

  it.each([
    [null, { kind: 'absent' }],
    ['', { kind: 'absent' }],
    [[], { kind: 'absent' }],
    ['M0 0', { kind: 'glyph', glyph: { d: ['M0 0'] } }],
    [[1, ''], { kind: 'invalid', reason: 'lista sem nenhuma string de path SVG válida' }],
    [{ d: [] }, { kind: 'invalid', reason: "objeto sem 'd' nem 'paths' com ao menos um path SVG" }],
    [7, { kind: 'invalid', reason: 'tipo "number" não é string, string[] nem objeto' }],
  ])('classifies %j', (input, resolution) => {
    expect(resolveSchemaIconGlyphInput(input)).toEqual(resolution);
  });
});

describe('glyph registry', () => {
  it('refuses an input without paths and replaces a name registered again', () => {
    expect(() => registerSchemaIcon('x', '')).toThrow(`[@mfe/schema] glifo inválido para o ícone "x": precisa de ao menos um path SVG em 'd'.`);
    registerSchemaIcon('x', { paths: ['M0 0L1 1'] });
    expect(getSchemaIcon('x')).toEqual({ d: ['M0 0L1 1'] });
    registerSchemaIcons({ search: 'M5 5L6 6', novo: ['M1 1'] });
    expect(getSchemaIcon('search')).toEqual({ d: ['M5 5L6 6'] });
    expect(listSchemaIconNames().indexOf('search')).toBe(0);
    expect(listSchemaIconNames().at(-1)).toBe('novo');
  });
});

describe('glyph chain', () => {
  it('goes node paths, theme, registry, then the unknown glyph, warning once per broken step', () => {
    const themeIcons = { oil: {}, cart: 'M9 9' };
    expect(resolveSchemaGlyphChain({ inline: 'M0 0L24 24', name: 'cart', themeIcons })).toEqual({ glyph: { d: ['M0 0L24 24'] }, name: 'cart', resolved: true });
    expect(resolveSchemaGlyphChain({ inline: 5, name: 'cart', themeIcons }).glyph).toEqual({ d: ['M9 9'] });
    expect(resolveSchemaGlyphChain({ name: 'heart', themeIcons }).glyph).toBe(getSchemaIcon('heart'));
    for (let i = 0; i < 3; i += 1) expect(resolveSchemaGlyphChain({ name: 'oil', themeIcons })).toEqual({ glyph: SCHEMA_ICON_UNKNOWN, name: 'oil', resolved: false });
    expect(resolveSchemaGlyphChain({ name: 'constructor', themeIcons }).resolved).toBe(false);
    expect(resolveSchemaGlyphChain({}).name).toBe('');
    expect(warnings.mock.calls.map((call) => call[0])).toEqual([
      "[@mfe/schema] nó icon: 'd' inválido (tipo \"number\" não é string, string[] nem objeto) — tentando 'theme.icons.cart'/registro.",
      '[@mfe/schema] theme.icons.oil declarado mas inválido (objeto sem \'d\' nem \'paths\' com ao menos um path SVG) — usando registro/glifo "desconhecido".',
      `[@mfe/schema] nó icon: ícone "oil" sem glifo: declare 'd' no nó, 'theme.icons.oil' ou registre via registerSchemaIcon().`,
      `[@mfe/schema] nó icon: ícone "constructor" sem glifo: declare 'd' no nó, 'theme.icons.constructor' ou registre via registerSchemaIcon().`,
      `[@mfe/schema] nó icon: ícone "" sem glifo: declare 'd' no nó, 'theme.icons.' ou registre via registerSchemaIcon().`,
    ]);
  });
});

describe('icon node', () => {
  it('draws the question mark for a misspelt name and warns once however often it renders', () => {
    for (let i = 0; i < 3; i += 1) {
      const container = renderDocument([{ type: 'icon', name: 'serch' }]);
      expect([...container.querySelectorAll('path')].map((path) => path.getAttribute('d'))).toEqual(SCHEMA_ICON_UNKNOWN.d);
    }
    expect(warnings.mock.calls.filter((call) => String(call[0]).includes('"serch"'))).toHaveLength(1);
  });

  it('warns once about a style length that is not in pixels, and draws nothing without SvgIcon', () => {
    renderDocument([{ type: 'icon', name: 'plus', style: { width: '50%' } }, { type: 'icon', name: 'plus', style: { width: '50%' } }]);
    expect(warnings.mock.calls.map((call) => call[0])).toEqual([
      `[@mfe/schema] nó icon: style.width = "50%" não é um comprimento em px — o tamanho do glifo vem do default do primitivo. Use número (width: 24) ou px ("24px"), ou declare 'size'.`,
    ]);
    expect(renderDocument([{ type: 'icon', name: 'plus' }], testContext({ platform: {} })).innerHTML).toBe('');
  });
});
