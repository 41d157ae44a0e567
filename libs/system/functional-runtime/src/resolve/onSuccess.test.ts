import { describe, expect, it } from 'vitest';
import { onSuccessNavigateResolvesPrimary, resolveOnSuccessActions, resolveOnSuccessNavigate, runOnSuccessActions } from '../index';

const missingResultId =
  "[functional-form] onSuccess.navigate '/pedidos/$result.id' referencia '$result.id', mas essa chave não veio no retorno da operation — navegação abortada (fail-fast em vez de path quebrado com segmento vazio).";

describe('resolveOnSuccessNavigate', () => {
  it.each<[unknown, { result?: unknown; params?: Record<string, unknown> }, unknown, string | null]>([
    ['/pedidos/$result.id', { result: { id: 42 } }, undefined, '/pedidos/42'],
    ['/lojas/$params.store/pedidos/$result.id', { result: { id: 'p 1' }, params: { store: 'S1' } }, undefined, '/lojas/S1/pedidos/p%201'],
    ['/pedidos/$result.id', { result: { id: '../../admin?x=1' } }, undefined, '/pedidos/..%2F..%2Fadmin%3Fx%3D1'],
    ['/pedidos/$result.id', { result: {} }, '/pedidos', '/pedidos'],
    ['/pedidos/$result.id', { result: ['not a record'] }, '/pedidos', '/pedidos'],
    ['back', {}, undefined, 'back'],
    ['  ', {}, '/x', null],
    [undefined, {}, undefined, null],
    ['https://loja.example/recibo/$result.id', { result: { id: 9 } }, undefined, 'https://loja.example/recibo/9'],
  ])('%j with %j (fallback %j) gives %j', (declared, context, fallback, expected) => {
    expect(resolveOnSuccessNavigate(declared, context, fallback)).toBe(expected);
  });

  it.each<[string, { result?: unknown; params?: Record<string, unknown> }, string]>([
    ['/pedidos/$result.id', { result: { id: '' } }, missingResultId],
    [
      '/lojas/$params.store',
      { params: {} },
      "[functional-form] onSuccess.navigate '/lojas/$params.store' referencia '$params.store', mas essa chave não veio nos parâmetros de rota — navegação abortada (fail-fast em vez de path quebrado com segmento vazio).",
    ],
    [
      '/pedidos/:id',
      { result: { id: 1 } },
      "[functional-form] onSuccess.navigate '/pedidos/:id' ainda contém um placeholder de rota não resolvido (':id'). Use o token '$result.<chave>' (retorno da operation) ou '$params.<chave>' (rota) — apenas esses dois são interpolados, ':<chave>' cru nunca vira valor.",
    ],
  ])('%s fails without a fallback', (declared, context, message) => {
    expect(() => resolveOnSuccessNavigate(declared, context)).toThrow(message);
    expect(onSuccessNavigateResolvesPrimary(declared, context)).toBe(false);
  });

  // The same rule as every link the shell draws: script, data and other-host targets never navigate.
  it.each(['javascript:alert(1)', '//evil.example/x', '$result.next', 'data:text/html,x'])('refuses the target %s', (declared) => {
    const context = { result: { next: 'javascript:alert(1)' } };
    expect(() => resolveOnSuccessNavigate(declared, context)).toThrow(/^\[functional-form\] onSuccess\.navigate/);
    expect(resolveOnSuccessNavigate(declared, context, '/inicio')).toBe('/inicio');
  });

  it('names the link policy when it is what refused', () => {
    expect(() => resolveOnSuccessNavigate('//evil.example/x', {})).toThrow(
      "[functional-form] onSuccess.navigate '//evil.example/x' resolve para '//evil.example/x', que a política de links recusa — só caminhos do app (\"/…\", \"#…\") e endereços http(s) absolutos são destinos.",
    );
  });

  it('propagates the fallback’s own failure', () => {
    expect(() => resolveOnSuccessNavigate('/a/$result.id', { result: {} }, '/pedidos/$result.id')).toThrow(missingResultId);
  });
});

describe('actions after success', () => {
  it('fills params from the submitted values and the response', () => {
    const calls = resolveOnSuccessActions(
      [
        { action: 'cart.add', params: { id: '$response.order.id', qty: '$values.qty', note: 'fixa', list: ['$values.items.0'] } },
        { action: 'toast', params: 'ignored' },
      ],
      { qty: 2, items: ['a'] },
      { order: { id: 'o1' } },
    );
    expect(calls).toEqual([
      { action: 'cart.add', params: { id: 'o1', qty: 2, note: 'fixa', list: ['a'] } },
      { action: 'toast', params: {} },
    ]);
    expect(resolveOnSuccessActions(undefined, {}, null)).toEqual([]);
  });

  it.each<[unknown, string]>([
    [{ action: 'x' }, `[functional-form] onSuccess.actions precisa ser uma LISTA (recebido {"action":"x"}). Contrato: actions: [{action:'<nome-da-ação-global>', params:{...}}, ...].`],
    [[{ action: 'ok' }, { action: ' ' }], `[functional-form] onSuccess.actions[1] precisa declarar 'action' (string não-vazia com o nome da ação global) — recebido {"action":" "}.`],
  ])('refuses %j', (declared, message) => {
    expect(() => resolveOnSuccessActions(declared, {}, {})).toThrow(message);
  });

  it('runs the calls in order, stops at the first failure, and needs a dispatcher', async () => {
    const ran: string[] = [];
    const calls = [
      { action: 'a', params: {} },
      { action: 'b', params: {} },
      { action: 'c', params: {} },
    ];
    const dispatch = async (action: string) => {
      ran.push(action);
      if (action === 'b') throw new Error('b falhou');
    };
    await expect(runOnSuccessActions(calls, dispatch)).rejects.toThrow('b falhou');
    expect(ran).toEqual(['a', 'b']);
    await expect(runOnSuccessActions(calls, null)).rejects.toThrow(
      "[functional-form] onSuccess.actions declara 'a' mas nenhuma capability 'global-actions' (IGlobalActions) está registrada neste shell.",
    );
    await expect(runOnSuccessActions([], null)).resolves.toBeUndefined();
  });
});
