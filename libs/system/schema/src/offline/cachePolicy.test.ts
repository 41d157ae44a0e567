import { describe, expect, it } from 'vitest';
import { parseCachePolicy } from './cachePolicy';
import { parseOfflineWritePolicy, withClientRequestId } from './offlineWritePolicy';

describe('parseCachePolicy', () => {
  it.each([
    [{ ttl: 300, staleWhileOffline: true }, undefined, { ttlSeconds: 300, staleWhileOffline: true, keyRaw: undefined }],
    [{ ttl: 0.5, staleWhileOffline: false, key: '$params.loja' }, undefined, { ttlSeconds: 0.5, staleWhileOffline: false, keyRaw: '$params.loja' }],
    [false, 'o saldo só vale ao vivo', null],
  ])('parses %j', (cache, justification, expected) => {
    expect(parseCachePolicy(cache, justification, 'data-source')).toEqual(expected);
  });

  it.each([
    [undefined, undefined, "nó 'data-source' sem política de cache — 'cache' é OBRIGATÓRIO"],
    [null, undefined, "nó 'data-source' sem política de cache"],
    [false, '   ', "nó 'data-source' com 'cache: false' sem 'cacheJustification'"],
    [false, 42, "nó 'data-source' com 'cache: false' sem 'cacheJustification'"],
    [true, undefined, "nó 'data-source' com 'cache' inválido (true) — aceita um objeto"],
    [[{ ttl: 1 }], undefined, `nó 'data-source' com 'cache' inválido ([{"ttl":1}])`],
    [{ ttl: '300', staleWhileOffline: true }, undefined, `nó 'data-source' com 'cache.ttl' inválido ("300") — precisa ser um número de SEGUNDOS`],
    [{ ttl: 0, staleWhileOffline: true }, undefined, "'cache.ttl' inválido (0)"],
    [{ ttl: -5, staleWhileOffline: true }, undefined, "'cache.ttl' inválido (-5)"],
    [{ staleWhileOffline: true }, undefined, "'cache.ttl' inválido (undefined)"],
    [{ ttl: 300 }, undefined, "nó 'data-source' com 'cache.staleWhileOffline' inválido (undefined) — precisa ser true|false EXPLÍCITO"],
    [{ ttl: 300, staleWhileOffline: 'true' }, undefined, `'cache.staleWhileOffline' inválido ("true")`],
    [{ ttl: 300, staleWhileOffline: true, key: { a: 1 } }, undefined, `nó 'data-source' com 'cache.key' inválido ({"a":1}) — quando presente é uma string`],
  ])('refuses cache %j (justification %j)', (cache, justification, message) => {
    expect(() => parseCachePolicy(cache, justification, 'data-source')).toThrow(message);
  });

  it('cuts a long declaration to 80 characters in the message', () => {
    const cache = 'x'.repeat(200);
    expect(() => parseCachePolicy(cache, undefined, 'data-source')).toThrow(`inválido (${JSON.stringify(cache).slice(0, 80)}) — aceita`);
  });

  it('reads own members only: an inherited ttl does not count', () => {
    const cache = Object.create({ ttl: 300, staleWhileOffline: true }) as object;
    expect(() => parseCachePolicy(cache, undefined, 'data-source')).toThrow("'cache' inválido");
    expect(() => parseCachePolicy(JSON.parse('{"__proto__": {"ttl": 300}, "staleWhileOffline": true}'), undefined, 'data-source')).toThrow(
      "'cache.ttl' inválido (undefined)",
    );
  });
});

describe('parseOfflineWritePolicy', () => {
  it.each([
    [undefined, 'ignored', null],
    [null, undefined, null],
    ['queue', undefined, { mode: 'queue' }],
    ['block', '  Sem rede não dá para cancelar.  ', { mode: 'block', message: 'Sem rede não dá para cancelar.' }],
  ])('parses %j', (raw, message, expected) => {
    expect(parseOfflineWritePolicy(raw, message, 'action')).toEqual(expected);
  });

  it.each([
    ['later', undefined, `nó 'action' com 'offline' inválido ("later") — aceita 'queue' ou 'block'`],
    [true, undefined, "nó 'action' com 'offline' inválido (true)"],
    ['block', '   ', `nó 'action' com 'offline: "block"' sem 'offlineMessage'`],
    ['block', undefined, `nó 'action' com 'offline: "block"' sem 'offlineMessage'`],
  ])('refuses %j with message %j', (raw, message, error) => {
    expect(() => parseOfflineWritePolicy(raw, message, 'action')).toThrow(error);
  });
});

describe('withClientRequestId', () => {
  it.each([
    [{ total: 12 }, { total: 12, clientRequestId: 'crq_1' }],
    [undefined, { clientRequestId: 'crq_1' }],
    ['texto', { clientRequestId: 'crq_1' }],
    [{ clientRequestId: 'crq_old', a: 1 }, { clientRequestId: 'crq_1', a: 1 }],
  ])('puts the id into %j', (body, expected) => {
    expect(withClientRequestId(body, 'crq_1')).toEqual(expected);
  });

  it('copies, never edits, the body; keeps a "__proto__" member as data', () => {
    const body = JSON.parse('{"__proto__": {"x": 1}, "a": 1}') as Record<string, unknown>;
    const withId = withClientRequestId(body, 'crq_1');
    expect(body).not.toHaveProperty('clientRequestId');
    expect(Object.getPrototypeOf(withId)).toBe(Object.prototype);
    expect(Object.hasOwn(withId, '__proto__')).toBe(true);
  });

  it('refuses a list body: it has no place for the id', () => {
    expect(() => withClientRequestId([1, 2], 'crq_1')).toThrow(`nó 'action' com 'offline: "queue"' e 'body' em LISTA`);
  });
});
