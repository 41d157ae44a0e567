import { describe, expect, it } from 'vitest';
import type { LayoutAccessPolicy } from '../layoutDocument';
import { isPublicLayoutPath, matchesPublicPathPattern, normalizePathnameForAccess } from './accessPaths';
import { DEFAULT_ACCESS_DENIED_MESSAGE, loginRedirectTarget, resolveAccessState, type AccessDecision, type AccessSession } from './resolveAccessState';
import { resolvePostLoginTarget } from './resolvePostLoginTarget';

describe('normalizePathnameForAccess', () => {
  it.each([
    ['/produtos/', '/produtos'],
    ['/produtos?x=1', '/produtos'],
    ['/produtos/?x=1', '/produtos'],
    ['', '/'],
    ['/', '/'],
    ['/?x=1', '/'],
    ['login', '/login'],
    ['/a//', '/a/'],
    ['/a#frag', '/a#frag'],
  ])('%j → %j', (path, expected) => {
    expect(normalizePathnameForAccess(path)).toBe(expected);
  });

  it('treats a missing path as the root', () => {
    expect(normalizePathnameForAccess(undefined)).toBe('/');
  });
});

describe('matchesPublicPathPattern', () => {
  it.each([
    ['/f/:token', '/f/abc', true],
    ['/f/:token', '/f', false],
    ['/f/:token', '/f/abc/def', false],
    ['/docs/**', '/docs', true],
    ['/docs/**', '/docs/a/b', true],
    ['/docs/**/ignored', '/docs/a', true],
    ['/docs/**', '/doc', false],
    ['/a/b', '/a/b/', true],
    ['/a/b', '/a/c', false],
    ['/', '/', true],
    ['/', '/a', false],
  ])('%j against %j: %s', (pattern, path, expected) => {
    expect(matchesPublicPathPattern(pattern, path)).toBe(expected);
  });
});

describe('isPublicLayoutPath', () => {
  const policy = (extra: Partial<LayoutAccessPolicy> = {}): LayoutAccessPolicy => ({ mode: 'authenticated', ...extra });
  it.each([
    ['the default login path', undefined, '/login', true],
    ['the default login path with a query', policy(), '/login?return_to=%2F', true],
    ['a private path without a policy', undefined, '/caixa', false],
    ['the login path beside other public paths', policy({ publicPaths: ['/signup'] }), '/login', true],
    ['a declared path', policy({ publicPaths: ['/signup'] }), '/signup/', true],
    ['an undeclared path', policy({ publicPaths: ['/signup'] }), '/caixa', false],
    ['a declared login path moved elsewhere', policy({ loginPath: ' entrar/ ' }), '/entrar', true],
    ['the default login once another is declared', policy({ loginPath: '/entrar' }), '/login', false],
    ['a match of a ":" pattern', policy({ publicPaths: ['/f/:token'] }), '/f/abc', true],
    ['a match of a "**" pattern', policy({ publicPaths: ['/docs/**'] }), '/docs/a/b', true],
    ['a path one segment past a ":" pattern', policy({ publicPaths: ['/f/:token'] }), '/f/abc/d', false],
    ['a public path in "public" mode is still answered by the list', { mode: 'public' as const }, '/caixa', false],
  ])('%s', (_name, given, path, expected) => {
    expect(isPublicLayoutPath(given, path)).toBe(expected);
  });
});

describe('resolveAccessState', () => {
  const anonymous: AccessSession = { authenticated: false };
  const authed = (permissions?: string[]): AccessSession => ({ authenticated: true, permissions });
  const locked: LayoutAccessPolicy = { mode: 'authenticated' };
  const guarded: LayoutAccessPolicy = { mode: 'authenticated', requiredPermissions: ['platform:admin'] };
  const cases: Array<[string, LayoutAccessPolicy | undefined, string, AccessSession | undefined, string, AccessDecision]> = [
    ['no policy', undefined, '/caixa', anonymous, '', { kind: 'allow' }],
    ['"public" mode', { mode: 'public' }, '/caixa', anonymous, '', { kind: 'allow' }],
    ['a public path, anonymous', locked, '/login', anonymous, '', { kind: 'allow' }],
    ['a pattern public path, anonymous', { mode: 'authenticated', publicPaths: ['/f/:t'] }, '/f/x', anonymous, '', { kind: 'allow' }],
    ['a private path, anonymous', locked, '/vendas', anonymous, '?dia=1', { kind: 'redirect', to: '/login?return_to=%2Fvendas%3Fdia%3D1' }],
    ['a private path, no session at all', locked, '/vendas', undefined, '', { kind: 'redirect', to: '/login?return_to=%2Fvendas' }],
    ['to a moved login path', { mode: 'authenticated', loginPath: '/entrar' }, '/x', anonymous, '', { kind: 'redirect', to: '/entrar?return_to=%2Fx' }],
    ['a requested path that is not of this station', locked, '//evil.example', anonymous, '', { kind: 'redirect', to: '/login' }],
    ['a requested path with a backslash', locked, '/\\evil.example', anonymous, '', { kind: 'redirect', to: '/login' }],
    ['authenticated, nothing required', locked, '/vendas', authed(), '', { kind: 'allow' }],
    ['authenticated with every permission', guarded, '/admin', authed(['platform:admin', 'x']), '', { kind: 'allow' }],
    ['a wildcard permission is not a specific one', guarded, '/admin', authed(['*']), '', { kind: 'deny', to: '/login?denied=1', message: DEFAULT_ACCESS_DENIED_MESSAGE }],
    ['a declared denied message, trimmed', { ...guarded, deniedMessage: ' Só gerentes. ' }, '/admin', authed([]), '', { kind: 'deny', to: '/login?denied=1', message: 'Só gerentes.' }],
    ['a blank denied message falls back', { ...guarded, deniedMessage: '  ' }, '/admin', authed(), '', { kind: 'deny', to: '/login?denied=1', message: DEFAULT_ACCESS_DENIED_MESSAGE }],
  ];
  it.each(cases)('%s', (_name, policy, path, session, search, expected) => {
    expect(resolveAccessState(policy, path, session, search)).toEqual(expected);
  });

  it('allows the login path to anyone and never sends it back to itself with a return path', () => {
    expect(resolveAccessState(locked, '/login', anonymous, '?return_to=%2Fx')).toEqual({ kind: 'allow' });
    expect(resolveAccessState({ mode: 'authenticated', publicPaths: ['/signup'] }, '/login/', anonymous)).toEqual({ kind: 'allow' });
    expect(loginRedirectTarget('/login', '/login/', '?x=1')).toBe('/login');
  });
});

describe('resolvePostLoginTarget', () => {
  it.each([
    ['a path of the station, query kept', {}, '/caixa?dia=1&x=%2F', '/caixa?dia=1&x=%2F'],
    ['no return-to', {}, undefined, '/'],
    ['an empty return-to', { postLoginPath: '/vendas' }, '', '/vendas'],
    ['the login path', {}, '/login?x=1', '/'],
    ['the login path with a trailing slash', { postLoginPath: '/caixa' }, '/login/', '/caixa'],
    ['protocol-relative', {}, '//evil.example', '/'],
    ['backslash after the slash', {}, '/\\evil.example', '/'],
    ['backslash anywhere', {}, '/a\\b', '/'],
    ['an absolute address', {}, 'https://evil.example', '/'],
    ['a script address', {}, 'javascript:alert(1)', '/'],
    ['a relative path', {}, 'evil.example', '/'],
    ['an encoded second slash', {}, '/%2Fevil.example', '/'],
    ['an encoded backslash', {}, '/%5Cevil.example', '/'],
    ['a doubly encoded second slash', {}, '/%252Fevil.example', '/'],
    ['a tab between the slashes', {}, '/\t/evil.example', '/'],
    ['a newline between the slashes', {}, '/\n/evil.example', '/'],
    ['an encoded tab between the slashes', {}, '/%09/evil.example', '/'],
    ['a malformed escape', {}, '/caixa%E0%A4%A', '/'],
    ['a leading blank', {}, ' /caixa', '/'],
    ['a hostile return-to with a post-login path', { postLoginPath: ' vendas/ ' }, '//evil.example', '/vendas'],
    ['a post-login path equal to the login path', { loginPath: '/entrar', postLoginPath: 'entrar' }, undefined, '/'],
    ['a blank login path counts as the default', { loginPath: '  ', postLoginPath: '/login' }, '/login', '/'],
    ['a return to the default login path when another is declared', { loginPath: '/entrar' }, '/login', '/login'],
  ])('%s', (_name, paths, returnTo, expected) => {
    expect(resolvePostLoginTarget(paths, returnTo)).toBe(expected);
  });

  it('answers the defaults for missing inputs', () => {
    expect(resolvePostLoginTarget(undefined)).toBe('/');
    expect(resolvePostLoginTarget(null, null)).toBe('/');
  });
});
