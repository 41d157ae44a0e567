import type { ScreenDefinition } from '@mfe/interface';
import { describe, expect, it } from 'vitest';
import { matchScreenForUrl } from './matchScreenForUrl';

const screen = (id: string, path: string, extra: Partial<ScreenDefinition> = {}): ScreenDefinition => ({ id, path, ...extra });

describe('matchScreenForUrl', () => {
  it.each<[string, ScreenDefinition[], string, string | null, Record<string, string>?]>([
    ['no screens', [], '/', null],
    ['the literal before a parameter at equal priority', [screen('sku', '/produto/:sku'), screen('novo', '/produto/novo')], '/produto/novo', 'novo'],
    ['the parameter for other values', [screen('sku', '/produto/:sku'), screen('novo', '/produto/novo')], '/produto/123', 'sku', { sku: '123' }],
    ['a higher priority catch-all before a literal', [screen('caixa', '/caixa'), screen('slug', '/:slug**', { priority: 1 })], '/caixa', 'slug', { slug: 'caixa' }],
    ['the root only for the root', [screen('root', '/'), screen('a', '/a')], '/', 'root'],
    ['nothing for an unknown path under the root screen', [screen('root', '/')], '/x', null],
    ['a catch-all taking the rest', [screen('docs', '/docs/:rest**')], '/docs/a/b', 'docs', { rest: 'a/b' }],
    ['no catch-all without a segment to take', [screen('docs', '/docs/:rest**')], '/docs', null],
    ['no match with segments left over', [screen('a', '/a/:id')], '/a/1/2', null],
    ['no match when the path runs out', [screen('a', '/a/:id')], '/a', null],
    ['a decoded segment against a literal', [screen('acento', '/á')], '/%C3%A1', 'acento'],
    ['a decoded literal in the pattern', [screen('acento', '/%C3%A1')], '/á', 'acento'],
    ['a malformed escape as plain text', [screen('p', '/p/:id')], '/p/%E0%A4%A', 'p', { id: '%E0%A4%A' }],
    ['an alias', [screen('home', '/inicio', { aliases: ['/', '/home'] })], '/home', 'home'],
    ['a trailing slash and no leading slash', [screen('a', '/a')], 'a/', 'a'],
    ['the better pattern of a screen, by its best score', [screen('wide', '/:x/:y'), screen('aliased', '/zzz', { aliases: ['/a/b'] })], '/a/b', 'aliased'],
    ['reverse alphabetical order of first patterns at equal scores', [screen('a', '/:a'), screen('b', '/:b')], '/x', 'b'],
    ['a non-numeric priority as 0', [screen('p', '/:p', { priority: 'x' as never }), screen('q', '/q')], '/q', 'q'],
  ])('finds %s', (_name, screens, url, expectedId, params) => {
    const match = matchScreenForUrl(screens, url);
    expect(match?.screen.id ?? null).toBe(expectedId);
    if (params) expect(match?.params).toEqual(params);
  });

  it('keeps document order between screens that tie completely', () => {
    expect(matchScreenForUrl([screen('first', '/:a'), screen('second', '/:a')], '/x')?.screen.id).toBe('first');
  });

  it('reports the normalised path, the search and the parsed query', () => {
    expect(matchScreenForUrl([screen('a', '/a')], '/a/?a=1&a=2&b=3&c=x+y#frag')).toEqual({
      screen: screen('a', '/a'),
      pathname: '/a',
      search: '?a=1&a=2&b=3&c=x+y',
      params: {},
      query: { a: ['1', '2'], b: '3', c: 'x y' },
    });
    expect(matchScreenForUrl([screen('a', '/a')], '/a?')).toMatchObject({ search: '', query: {} });
  });

  it('keeps "__proto__" and "constructor" as ordinary keys of params and query', () => {
    const match = matchScreenForUrl([screen('p', '/p/:__proto__')], '/p/x?__proto__=1&constructor=2');
    expect(Object.getPrototypeOf(match?.params)).toBe(Object.prototype);
    expect(Object.getOwnPropertyDescriptor(match?.params, '__proto__')?.value).toBe('x');
    expect(Object.getOwnPropertyDescriptor(match?.query, '__proto__')?.value).toBe('1');
    expect(match?.query.constructor).toBe('2');
    expect(({} as Record<string, unknown>).x).toBeUndefined();
  });

  it('throws the pattern error on every call while the screens are invalid', () => {
    const screens = [screen('ok', '/ok'), screen('bad', '/x', { aliases: ['/:a**/b'] })];
    for (let attempt = 0; attempt < 2; attempt += 1) {
      expect(() => matchScreenForUrl(screens, '/ok')).toThrow(new Error('Catch-all in "/:a**/b" must be the last segment.'));
    }
  });

  it('gives the same answers from the remembered order of a list', () => {
    const screens = [screen('sku', '/produto/:sku'), screen('novo', '/produto/novo'), screen('root', '/')];
    const urls = ['/produto/novo', '/produto/9', '/', '/nada'];
    const first = urls.map((url) => matchScreenForUrl(screens, url)?.screen.id);
    expect(urls.map((url) => matchScreenForUrl(screens, url)?.screen.id)).toEqual(first);
    expect(first).toEqual(['novo', 'sku', 'root', undefined]);
  });
});
