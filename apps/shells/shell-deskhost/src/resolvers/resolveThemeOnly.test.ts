import { describe, expect, it } from 'vitest';
import { resolveThemeOnly } from './resolveThemeOnly';

const theme = { copy: { topBarPromo: 'Frete grátis hoje' }, spacing: { md: 12 }, colors: { accent: null }, list: ['a'] };

describe('theme-only resolution', () => {
  it.each<[string, unknown, unknown]>([
    ['a whole reference', '$theme.copy.topBarPromo', 'Frete grátis hoje'],
    ['a number token', '$theme.spacing.md', 12],
    ['a null token, kept', '$theme.colors.accent', null],
    ['a path that leads nowhere, as written', '$theme.copy.nada', '$theme.copy.nada'],
    ['a walk through a list, as written', '$theme.list.0', '$theme.list.0'],
    ['another root, as written', '$screen.data.title', '$screen.data.title'],
    ['embedded references, a missing one as written', 'Hoje: $theme.copy.topBarPromo. Gap $theme.spacing.md $theme.colors.accent', 'Hoje: Frete grátis hoje. Gap 12 $theme.colors.accent'],
    ['members of lists and records', { hero: { title: '$theme.copy.topBarPromo' }, gaps: ['$theme.spacing.md', 4] }, { hero: { title: 'Frete grátis hoje' }, gaps: [12, 4] }],
    ['an inherited name, as written', '$theme.copy.constructor', '$theme.copy.constructor'],
  ])('%s', (_case, value, expected) => {
    expect(resolveThemeOnly(value, theme)).toEqual(expected);
  });
});
