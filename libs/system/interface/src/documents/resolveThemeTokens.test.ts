import { describe, expect, it } from 'vitest';
import { resolveThemeTokens } from './resolveThemeTokens';

const tokens = {
  colors: { surface: '#FFFFFF', text: '#111111', empty: null },
  spacing: { md: 12 },
  charts: { series: ['#1', '#2'] },
  semantic: { header: { background: '#0B6E4F' } },
};

describe('resolveThemeTokens', () => {
  it.each([
    ['a colour reference', '$theme.colors.surface', '#FFFFFF'],
    ['a number token', '$theme.spacing.md', 12],
    ['a whole block', '$theme.semantic.header', { background: '#0B6E4F' }],
    ['a missing token, left visible', '$theme.colors.nope', '$theme.colors.nope'],
    ['a null token, left visible', '$theme.colors.empty', '$theme.colors.empty'],
    ['a walk into a list, refused', '$theme.charts.series.0', '$theme.charts.series.0'],
    ['an inherited member, refused', '$theme.colors.constructor', '$theme.colors.constructor'],
    ['a prototype walk, refused', '$theme.__proto__.toString', '$theme.__proto__.toString'],
    ['an embedded reference, untouched', '1px solid $theme.colors.text', '1px solid $theme.colors.text'],
    ['a number', 4, 4],
    ['null', null, null],
  ])('resolves %s', (_name, value, expected) => {
    expect(resolveThemeTokens(value, tokens)).toEqual(expected);
  });

  it('rebuilds nested lists and objects without mutating the input', () => {
    const value = { style: { background: '$theme.colors.surface', borders: ['$theme.colors.text', ['$theme.spacing.md']] }, flex: 1 };
    const copy = structuredClone(value);
    expect(resolveThemeTokens(value, tokens)).toEqual({ style: { background: '#FFFFFF', borders: ['#111111', [12]] }, flex: 1 });
    expect(value).toEqual(copy);
  });

  it('keeps a "__proto__" member of a document as an ordinary member', () => {
    const value = JSON.parse('{"__proto__": {"polluted": "$theme.colors.text"}}') as object;
    const resolved = resolveThemeTokens(value, tokens) as Record<string, unknown>;
    expect(Object.getPrototypeOf(resolved)).toBe(Object.prototype);
    expect(Object.getOwnPropertyDescriptor(resolved, '__proto__')?.value).toEqual({ polluted: '#111111' });
    expect(({} as Record<string, unknown>).polluted).toBeUndefined();
  });

  it('leaves references as written without tokens', () => {
    expect(resolveThemeTokens('$theme.colors.surface', null)).toBe('$theme.colors.surface');
  });
});
