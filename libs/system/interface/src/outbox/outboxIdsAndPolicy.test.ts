import { describe, expect, it, vi } from 'vitest';
import { createClientRequestId, isClientRequestId } from './clientRequestId';
import { createEntityIdGenerator, entityIdPrefix } from './entityId';
import { parseOfflineWritePolicy } from './offlineWritePolicy';
import { defaultIsPermanentFailure } from './outboxFailure';

const UUID_V4 = /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/;

describe('client request ids', () => {
  it('are "crq_" and a version-4 UUID, also without the web view generator', () => {
    expect(createClientRequestId().slice(4)).toMatch(UUID_V4);
    const spy = vi.spyOn(globalThis.crypto, 'randomUUID').mockImplementation(() => {
      throw new Error('insecure context');
    });
    try {
      const ids = Array.from({ length: 50 }, createClientRequestId);
      for (const id of ids) expect(id.slice(4)).toMatch(UUID_V4);
      expect(new Set(ids).size).toBe(50);
    } finally {
      spy.mockRestore();
    }
  });

  it.each([
    ['crq_1', true],
    ['crq_', false],
    ['CRQ_1', false],
    [42, false],
  ])('isClientRequestId(%j) is %s', (value, expected) => {
    expect(isClientRequestId(value)).toBe(expected);
  });
});

describe('entity ids', () => {
  it('count up within one millisecond and across a clock that went back', () => {
    const clock = { now: 1700 };
    const next = createEntityIdGenerator({ now: () => clock.now, random: () => 0.5 });
    const ids = [next('bag'), next('bag'), next('bag')];
    expect(ids).toEqual(['bag_1700_0iiiiiii', 'bag_1700_1iiiiiii', 'bag_1700_2iiiiiii']);
    clock.now = 1500;
    expect(next('bag')).toBe('bag_1700_3iiiiiii');
    clock.now = 1701;
    expect(next('bag')).toBe('bag_1701_0iiiiiii');
  });

  it.each([
    ['', 'createEntityId: prefix obrigatório (string não-vazia).'],
    ['a b', 'createEntityId: prefix inválido "a b" — use apenas letras, números, "-" e "_".'],
  ])('refuses the prefix %j', (prefix, message) => {
    expect(() => createEntityIdGenerator()(prefix)).toThrow(message);
  });

  it.each([
    ['bag_1_0abc', 'bag'],
    ['_x', null],
    ['plain', null],
    [7, null],
  ])('entityIdPrefix(%j) is %j', (id, expected) => {
    expect(entityIdPrefix(id)).toBe(expected);
  });
});

describe('parseOfflineWritePolicy', () => {
  it.each([
    [undefined, 'ignored', null],
    [null, undefined, null],
    ['queue', undefined, { mode: 'queue' }],
    ['block', '  Sem rede, sem cancelamento. ', { mode: 'block', message: 'Sem rede, sem cancelamento.' }],
  ])('reads %j', (raw, message, expected) => {
    expect(parseOfflineWritePolicy(raw, message, 'op')).toEqual(expected);
  });

  it.each([
    ['sometimes', undefined, `op: 'offline' inválido ("sometimes") — aceita 'queue' ou 'block'`],
    ['block', '   ', `op: 'offline: "block"' sem 'offlineMessage'`],
    ['block', 12, `op: 'offline: "block"' sem 'offlineMessage'`],
  ])('refuses %j with message %j', (raw, message, expected) => {
    expect(() => parseOfflineWritePolicy(raw, message, 'op')).toThrow(expected);
  });
});

describe('defaultIsPermanentFailure', () => {
  it.each([
    [{ status: 422 }, true],
    [{ statusCode: 400 }, true],
    [{ httpStatus: 404 }, true],
    [{ status: Number.NaN, statusCode: 403 }, true],
    [{ status: 408 }, false],
    [{ status: 425 }, false],
    [{ status: 429 }, false],
    [{ status: 500 }, false],
    [new TypeError('Failed to fetch'), false],
    [{ status: 401, permanent: false }, false],
    [{ permanent: true }, true],
  ])('%j is permanent: %s', (error, expected) => {
    expect(defaultIsPermanentFailure(error)).toBe(expected);
  });
});
