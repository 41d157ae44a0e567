import { MfeHttpError } from '@mfe/interface';
import { describe, expect, it } from 'vitest';
import {
  buildListRequestParams,
  buildServerPaginationParams,
  classifyLoadFailure,
  extractErrorCode,
  extractErrorMessage,
  getAvailableOperations,
  getControllerMode,
  listCacheKey,
  registerControllerMode,
  unwrapListResult,
  type FunctionalControllerPaginationRequest,
} from '../index';

const httpError = (status: number, bodyText: string) => new MfeHttpError({ status, statusText: '', url: '/x', method: 'GET', bodyText });

describe('extractErrorMessage and extractErrorCode', () => {
  it.each<[string, unknown, string, string | null]>([
    ['grouped errors', httpError(422, '{"errors":[{"group":"Cadastro","message":"CPF inválido"},{"message":" Nome curto "},{"message":""}]}'), 'Cadastro: CPF inválido · Nome curto', null],
    ['a message', httpError(400, '{"message":"Documento já cadastrado","error":"duplicate"}'), 'Documento já cadastrado', null],
    ['an error list', httpError(400, '{"error":["a","b"]}'), 'a · b', null],
    ['an error text', httpError(409, '{"error":"duplicate"}'), 'duplicate', null],
    ['an error record with details', httpError(400, '{"error":{"code":"password-policy","message":"Senha fraca","details":["mínimo 8"," "]}}'), 'Senha fraca — mínimo 8', 'password-policy'],
    ['an error record with details alone', httpError(400, '{"error":{"code":" ","details":["x"]}}'), 'x', null],
    ['a body that is not JSON', httpError(500, '<html>boom</html>'), 'Falhou', null],
    ['a thrown error’s own text', new Error('TypeError: secret stack'), 'Falhou', null],
    ['an empty record', httpError(500, '{}'), 'Falhou', null],
  ])('%s', (_case, error, message, code) => {
    expect([extractErrorMessage(error, 'Falhou'), extractErrorCode(error)]).toEqual([message, code]);
  });
});

describe('pagination', () => {
  const request: FunctionalControllerPaginationRequest = {
    mode: 'server',
    page: 2,
    pageSize: 25,
    params: { limit: 'limit', skip: 'offset', search: 'q' },
  };
  it.each<[Partial<FunctionalControllerPaginationRequest>, Record<string, unknown>]>([
    [{}, { limit: 25, offset: 50 }],
    [{ search: 'ana', totalFrom: 'header' }, { limit: 25, offset: 50, q: 'ana', $totalFromHeader: true }],
  ])('server parameters for %j', (change, expected) => {
    expect(buildServerPaginationParams({ ...request, ...change })).toEqual(expected);
  });

  it('adds them to the route query in server mode only', () => {
    expect(buildListRequestParams({ store: 'S1' }, request)).toEqual({ store: 'S1', limit: 25, offset: 50 });
    expect(buildListRequestParams({ store: 'S1' }, { ...request, mode: 'client' })).toEqual({ store: 'S1' });
    expect(buildListRequestParams({ store: 'S1' }, null)).toEqual({ store: 'S1' });
  });

  it.each<[unknown, 'header' | '$.total' | undefined, unknown]>([
    [{ items: [1, 2], total: 842 }, undefined, { items: [1, 2], total: 842 }],
    [{ items: [1, 2] }, 'header', { items: [1, 2], total: 2 }],
    [[1, 2, 3], 'header', { items: [1, 2, 3], total: 3 }],
    ['text', undefined, { items: [], total: 0 }],
  ])('unwraps %j (totalFrom %s)', (result, totalFrom, expected) => {
    expect(unwrapListResult(result, totalFrom)).toEqual(expected);
  });

  it('refuses a list without the total it was told to read', () => {
    expect(() => unwrapListResult({ items: [] })).toThrow("mas o corpo de list veio {items} sem 'total' numérico (recebido: undefined).");
    expect(() => unwrapListResult({ items: [], total: '3' })).toThrow('(recebido: "3")');
    expect(() => unwrapListResult([1])).toThrow("mas o corpo de list é um array cru (sem envelope {items,total})");
  });
});

describe('load failures', () => {
  it.each<[string, unknown, boolean, boolean, string]>([
    ['a superseded load', httpError(500, ''), true, false, 'ignore'],
    ['a failed revalidation over cached rows', httpError(500, ''), false, true, 'keep-cache'],
    ['a network failure over cached rows', new TypeError('fetch failed'), false, true, 'keep-cache'],
    ['a 403, even over cached rows', httpError(403, ''), false, true, 'empty'],
    ['a 401, even over cached rows', httpError(401, ''), false, true, 'error'],
    ['a 500', httpError(500, ''), false, false, 'error'],
  ])('%s', (_case, error, superseded, fromCache, decision) => {
    expect(classifyLoadFailure(error, superseded, fromCache)).toBe(decision);
  });
});

describe('list cache keys', () => {
  it('differ by tenant, site and operator, and by query', () => {
    const base = { tenant: 't1', site: 'S1', operator: 'ana' };
    const keys = [
      listCacheKey(base, 'customers', {}),
      listCacheKey({ ...base, tenant: 't2' }, 'customers', {}),
      listCacheKey({ ...base, site: 'S2' }, 'customers', {}),
      listCacheKey({ ...base, operator: 'bia' }, 'customers', {}),
      listCacheKey(base, 'customers', { q: 'x' }),
      listCacheKey(base, undefined, null),
    ];
    expect(new Set(keys).size).toBe(keys.length);
    expect(keys[5]).toBe('["t1","S1","ana"]|unknown:{}');
    // A part that contains the separator cannot pass for another scope.
    expect(listCacheKey({ tenant: 'a|b', site: null, operator: null }, 'd', {})).not.toBe(listCacheKey({ tenant: 'a', site: 'b', operator: null }, 'd', {}));
  });
});

describe('controller modes', () => {
  const operations = {
    list: { method: 'GET' as const, path: '/c', intent: 'list' },
    create: { method: 'POST' as const, path: '/c', intent: 'create' },
    update: { method: 'PATCH' as const, path: '/c/:id', intent: 'update' },
    remove: { method: 'DELETE' as const, path: '/c/:id', intent: 'delete' },
    raw: { method: 'POST' as const, path: '/c/raw' },
  };
  it('offer the operations whose intent the mode lists, and all of them in an unknown mode', () => {
    expect(Object.keys(getAvailableOperations('list', operations))).toEqual(['create']);
    expect(Object.keys(getAvailableOperations('edit', operations))).toEqual(['update', 'remove']);
    expect(Object.keys(getAvailableOperations('wizard', operations))).toEqual(['list', 'create', 'update', 'remove', 'raw']);
    expect(getControllerMode('list')?.allowsSelection).toBe(true);
  });

  it('replace a mode registered again under the same id', () => {
    registerControllerMode({ id: 'view', availableOperationIntents: ['delete'], allowsSelection: false });
    expect(Object.keys(getAvailableOperations('view', operations))).toEqual(['remove']);
  });
});
