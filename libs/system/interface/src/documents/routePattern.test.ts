import { describe, expect, it } from 'vitest';
import { normalizeRoutePath, parseRoutePattern, screenRoutePatterns, splitRoutePath } from './routePattern';

describe('normalizeRoutePath', () => {
  it.each([
    ['', '/'],
    ['/', '/'],
    ['caixa', '/caixa'],
    ['/caixa/', '/caixa'],
    ['/caixa//', '/caixa/'],
  ])('%j becomes %j', (path, expected) => {
    expect(normalizeRoutePath(path)).toBe(expected);
  });
});

describe('splitRoutePath', () => {
  it.each([
    ['/', []],
    ['/a//b/', ['a', 'b']],
    ['/%C3%A1/x%20y', ['á', 'x y']],
    ['/bad/%E0%A4%A', ['bad', '%E0%A4%A']],
    ['/%', ['%']],
  ])('%j gives %j', (path, expected) => {
    expect(splitRoutePath(path)).toEqual(expected);
  });
});

describe('parseRoutePattern', () => {
  it.each([
    ['/', [], 1000],
    ['/produto/novo', [{ kind: 'literal', value: 'produto' }, { kind: 'literal', value: 'novo' }], 20],
    ['/produto/:sku', [{ kind: 'literal', value: 'produto' }, { kind: 'param', name: 'sku' }], 12],
    ['/docs/: rest ** ', [{ kind: 'literal', value: 'docs' }, { kind: 'catchAll', name: 'rest' }], 10.5],
    ['/:slug**', [{ kind: 'catchAll', name: 'slug' }], 0.5],
    ['/%3Aid', [{ kind: 'param', name: 'id' }], 2],
  ])('parses %j', (pattern, segments, score) => {
    expect(parseRoutePattern(pattern)).toEqual({ source: pattern, segments, score });
  });

  it.each([
    ['/a/:', 'Invalid empty param in pattern: /a/:'],
    ['/a/: ', 'Invalid empty param in pattern: /a/: '],
    ['/a/:**', 'Invalid catch-all param in pattern: /a/:**'],
    ['/:a**/:b**', 'Pattern "/:a**/:b**" must have at most one catch-all segment (**).'],
    ['/:a**/b', 'Catch-all in "/:a**/b" must be the last segment.'],
  ])('refuses %j', (pattern, message) => {
    expect(() => parseRoutePattern(pattern)).toThrow(new Error(message));
  });
});

describe('screenRoutePatterns', () => {
  it('lists the path then the aliases, non-empty strings only', () => {
    expect(screenRoutePatterns({ path: '/a', aliases: ['', '/b', 3, null, '/c'] })).toEqual(['/a', '/b', '/c']);
    expect(screenRoutePatterns({ aliases: 'x' })).toEqual([]);
  });
});
