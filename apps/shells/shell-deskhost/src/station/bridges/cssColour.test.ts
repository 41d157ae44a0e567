import { describe, expect, it } from 'vitest';
import { isCssColour } from './cssColour';
import { CSS_NAMED_COLOURS } from './cssNamedColours';

describe('isCssColour', () => {
  it.each([
    '#abc',
    '#abcd',
    '#A1B2C3',
    '#a1b2c3d4',
    'rgb(12, 34, 56)',
    'rgba(12,34,56,0.5)',
    'rgb(12 34 56 / 50%)',
    'hsl(210deg 40% 20%)',
    'HSLA(210, 40%, 20%, .8)',
    'red',
    'RebeccaPurple',
    'transparent',
    'currentColor',
  ])('accepts %s', (value) => {
    expect(isCssColour(value)).toBe(true);
  });

  it.each([
    ['a rule break', 'red;} input[value^="a"]{background:url(https://x/a)} x{'],
    ['a declaration break', 'red; background: url(https://x/a)'],
    ['a url', 'url(https://x/a)'],
    ['an escape', '\\72 ed'],
    ['a comment', 'red/**/'],
    ['a quote', '"red"'],
    ['a brace', 'red}'],
    ['a variable', 'var(--x)'],
    ['a function with words', 'rgb(attr(x), 0, 0)'],
    ['too few arguments', 'rgb(1, 2)'],
    ['a bad hex length', '#abcde'],
    ['blanks around', ' red '],
    ['an unknown name', 'reddish'],
    ['the empty text', ''],
    ['a number', 42],
    ['nothing', undefined],
  ])('refuses %s', (_case, value) => {
    expect(isCssColour(value)).toBe(false);
  });

  it('knows every CSS named colour', () => {
    expect(CSS_NAMED_COLOURS.size).toBe(150);
  });
});
