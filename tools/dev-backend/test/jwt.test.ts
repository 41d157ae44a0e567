import { randomBytes } from 'node:crypto';
import { describe, expect, it } from 'vitest';
import { signJwt, verifyJwt, type TokenClaims } from '../src/auth/jwt';

const key = randomBytes(32);
const now = 1_800_000_000_000;
const claims: TokenClaims = { sub: 'dev_1', exp: now / 1000 + 60, iat: now / 1000, iss: 'test', typ: 'device', tenantId: 't' };
const part = (value: unknown) => Buffer.from(JSON.stringify(value)).toString('base64url');

describe('HS256 tokens', () => {
  it('round-trips claims', () => {
    expect(verifyJwt(signJwt(claims, key), key, now)).toEqual({ ok: true, claims });
  });

  it.each([
    ['another key', () => signJwt(claims, randomBytes(32)), 'signature'],
    ['changed claims', () => {
      const [h, , s] = signJwt(claims, key).split('.');
      return `${h}.${part({ ...claims, sub: 'dev_2' })}.${s}`;
    }, 'signature'],
    ['the "none" algorithm', () => `${part({ alg: 'none', typ: 'JWT' })}.${part(claims)}.`, 'algorithm'],
    ['an expired token', () => signJwt({ ...claims, exp: now / 1000 }, key), 'expired'],
    ['two parts', () => 'a.b', 'malformed'],
    ['a header that is not JSON', () => `${Buffer.from('x').toString('base64url')}.${part(claims)}.sig`, 'malformed'],
  ])('refuses %s', (_name, token, reason) => {
    expect(verifyJwt(token(), key, now)).toEqual({ ok: false, reason });
  });
});
