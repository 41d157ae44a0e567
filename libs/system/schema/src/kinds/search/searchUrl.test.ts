import { describe, expect, it } from 'vitest';
import { searchUrl } from './searchUrl';

describe('searchUrl', () => {
  it.each([
    ['sets the trimmed term, keeping the other entries', '/produtos', { pagina: '2' }, '  café  ', '/produtos?pagina=2&q=caf%C3%A9'],
    ['replaces the term in place', '/produtos', { q: 'chá', pagina: '2' }, 'pão', '/produtos?q=p%C3%A3o&pagina=2'],
    ['a blank term removes the param and keeps the rest', '/produtos', { q: 'chá', pagina: '2' }, '   ', '/produtos?pagina=2'],
    ['nothing left is the pathname alone', '/produtos', { q: 'chá' }, '', '/produtos'],
    ['empty entries are dropped', '/p', { vazio: '', q: 'x' }, 'y', '/p?q=y'],
    ['names and values are encoded', '/p', { 'a b': '1&2' }, 'x=y&z', '/p?a%20b=1%262&q=x%3Dy%26z'],
  ])('%s', (_label, pathname, query, text, expected) => {
    expect(searchUrl(pathname, query, 'q', text)).toBe(expected);
  });
});
