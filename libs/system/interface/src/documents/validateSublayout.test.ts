import { describe, expect, it } from 'vitest';
import { normalizeLayoutAccess } from './accessPolicy';
import { validateSublayoutDefinition } from './validateSublayout';

const REF = 'brisko-pdv/caixa';
const variant = { structure: 'top-nav-only', main: { visible: true, slots: [] } };
const valid = () => ({
  mfeIds: ['a'],
  shells: { desktop: { id: 'd', portrait: variant, landscape: variant } },
});
const invalid = (detail: string) => `Layout invalido: ${detail} em "${REF}".`;

describe('validateSublayoutDefinition', () => {
  it.each([
    ['a list', [], `Layout invalido (nao e objeto) para "${REF}".`],
    ['null', null, `Layout invalido (nao e objeto) para "${REF}".`],
    ['no mfeIds', { ...valid(), mfeIds: undefined }, `Layout invalido: esperado "mfeIds" (array nao vazio) para "${REF}".`],
    ['empty mfeIds', { ...valid(), mfeIds: [] }, `Layout invalido: esperado "mfeIds" (array nao vazio) para "${REF}".`],
    ['shells as a list', { ...valid(), shells: [] }, `Layout invalido: esperado objeto "shells" para "${REF}".`],
    ['no shells', { ...valid(), shells: {} }, `Layout invalido: "shells" vazio para "${REF}".`],
    [
      'a branch without landscape',
      { ...valid(), shells: { desktop: { portrait: variant }, web: { portrait: variant, landscape: variant } } },
      `Layout invalido: shells["desktop"] sem portrait/landscape para "${REF}".`,
    ],
    ['a branch that is a string', { ...valid(), shells: { web: 'x' } }, `Layout invalido: shells["web"] sem portrait/landscape para "${REF}".`],
    ['access as a string', { ...valid(), access: 'public' }, `Layout invalido: "access" deve ser objeto em "${REF}".`],
    ['featureInputs as a list', { ...valid(), featureInputs: [] }, invalid('"featureInputs" deve ser objeto')],
    ['featureInputs with a blank key', { ...valid(), featureInputs: { '  ': {} } }, invalid('featureInputs deve usar chaves nao vazias')],
    ['featureInputs with a list value', { ...valid(), featureInputs: { orders: [] } }, invalid('featureInputs.orders deve ser objeto')],
    ['tenant as a number', { ...valid(), tenant: 7 }, invalid('"tenant" deve ser string')],
    ['hostnames with a blank entry', { ...valid(), hostnames: ['a.com', ' '] }, invalid('"hostnames" deve ser array de strings não-vazias')],
    ['hostnames as a string', { ...valid(), hostnames: 'a.com' }, invalid('"hostnames" deve ser array de strings não-vazias')],
    ['screens as a list', { ...valid(), screens: [] }, invalid('"screens" deve ser objeto')],
    ['a screen bucket that is not a list', { ...valid(), screens: { desktop: {} } }, invalid('screens.desktop deve ser array')],
    ['a screen that is not an object', { ...valid(), screens: { desktop: [null] } }, invalid('screens.desktop[0] deve ser objeto')],
    [
      'aliases that are not a list',
      { ...valid(), screens: { desktop: [{ id: 'a', path: '/a', aliases: '/b' }] } },
      invalid('screens.desktop[0].aliases deve ser array'),
    ],
    [
      'an alias whose catch-all is not last',
      { ...valid(), screens: { desktop: [{ id: 'a', path: '/a' }, { id: 'b', path: '/b', aliases: ['/x/:rest**/y'] }] } },
      invalid('screens.desktop[1] com rota invalida (Catch-all in "/x/:rest**/y" must be the last segment.)'),
    ],
    [
      'a path with an unnamed parameter',
      { ...valid(), screens: { web: [{ id: 'a', path: '/a/:' }] } },
      invalid('screens.web[0] com rota invalida (Invalid empty param in pattern: /a/:)'),
    ],
  ])('refuses %s', (_name, raw, message) => {
    expect(() => validateSublayoutDefinition(raw, REF)).toThrow(new Error(message));
  });

  it('checks the rules in order and reports the first broken one', () => {
    expect(() => validateSublayoutDefinition({ mfeIds: [], shells: {}, tenant: 1 }, REF)).toThrow(/mfeIds/);
    expect(() => validateSublayoutDefinition({ ...valid(), access: { mode: 'x' }, tenant: 1 }, REF)).toThrow(/access\.mode/);
  });

  it('returns a copy with the access block normalised and every other member kept', () => {
    const raw = {
      ...valid(),
      displayName: 'Caixa',
      featureInputs: { ' orders ': { a: 1 } },
      access: { mode: 'authenticated', loginPath: ' entrar/ ', extra: true },
    };
    const definition = validateSublayoutDefinition(raw, REF);
    expect(definition.access).toEqual({ mode: 'authenticated', loginPath: '/entrar' });
    expect(definition.featureInputs).toEqual({ ' orders ': { a: 1 } });
    expect(definition.displayName).toBe('Caixa');
    expect(raw.access.loginPath).toBe(' entrar/ ');
  });

  it('accepts screens whose patterns match, including catch-alls, aliases and decoded literals', () => {
    const screens = { desktop: [{ id: 'a', path: '/docs/:rest**', aliases: ['/%C3%A1', '', 7] }, { id: 'r', path: '/' }] };
    expect(validateSublayoutDefinition({ ...valid(), screens }, REF).screens).toBe(screens);
  });
});

describe('normalizeLayoutAccess', () => {
  it.each([
    ['the mode alone', { mode: 'public' }, { mode: 'public' }],
    [
      'trimmed paths with one leading and no trailing slash',
      { mode: 'authenticated', loginPath: ' entrar/ ', postLoginPath: 'caixa', publicPaths: ['/', 'caixa/', ' / '] },
      { mode: 'authenticated', loginPath: '/entrar', postLoginPath: '/caixa', publicPaths: ['/', '/caixa', '/'] },
    ],
    [
      'trimmed permissions and denied message',
      { mode: 'authenticated', requiredPermissions: [' pdv.sell '], deniedMessage: ' Sem acesso ' },
      { mode: 'authenticated', requiredPermissions: ['pdv.sell'], deniedMessage: 'Sem acesso' },
    ],
    ['an empty list of public paths', { mode: 'public', publicPaths: [] }, { mode: 'public', publicPaths: [] }],
  ])('keeps %s', (_name, raw, expected) => {
    expect(normalizeLayoutAccess(raw, REF)).toEqual(expected);
  });

  it.each([
    ['a list', [], '"access" deve ser objeto'],
    ['an unknown mode', { mode: 'private' }, 'access.mode deve ser "public" ou "authenticated"'],
    ['a blank login path', { mode: 'public', loginPath: '  ' }, 'access.loginPath invalido'],
    ['a null post-login path', { mode: 'public', postLoginPath: null }, 'access.postLoginPath invalido'],
    ['public paths as a string', { mode: 'public', publicPaths: '/a' }, 'access.publicPaths deve ser array'],
    ['a blank public path', { mode: 'public', publicPaths: ['/a', ''] }, 'access.publicPaths[1] invalido'],
    ['empty required permissions', { mode: 'public', requiredPermissions: [] }, 'access.requiredPermissions deve ser array nao vazio'],
    ['a numeric permission', { mode: 'public', requiredPermissions: ['a', 3] }, 'access.requiredPermissions[1] invalido'],
    ['a blank denied message', { mode: 'public', deniedMessage: ' ' }, 'access.deniedMessage invalido'],
  ])('refuses %s', (_name, raw, detail) => {
    const expected = detail.startsWith('"access"') ? `Layout invalido: ${detail} em "${REF}".` : invalid(detail);
    expect(() => normalizeLayoutAccess(raw, REF)).toThrow(new Error(expected));
  });
});
