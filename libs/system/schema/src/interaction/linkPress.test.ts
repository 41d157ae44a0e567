import { afterEach, describe, expect, it, vi } from 'vitest';
import type { SchemaNavigation } from '../model/schemaTypes';
import { testContext } from '../tests/renderDocument';
import { linkPress } from './linkPress';

afterEach(() => vi.restoreAllMocks());

function navigation(withExternal: boolean) {
  const calls: string[] = [];
  const nav: SchemaNavigation = {
    push: (target) => calls.push(`push ${target}`),
    replace: (target) => calls.push(`replace ${target}`),
    back: () => calls.push('back'),
    ...(withExternal ? { openExternal: (url: string) => calls.push(`open ${url}`) } : {}),
  };
  return { nav, calls };
}

describe('linkPress', () => {
  it.each([
    ['an in-app path is pushed', '/produtos?q=1', true, ['push /produtos?q=1']],
    ['an anchor is pushed', '#topo', true, ['push #topo']],
    ['an http(s) address opens apart', 'https://ajuda.brisko.com.br/x', true, ['open https://ajuda.brisko.com.br/x']],
    ['an http(s) address without a way to open it is inert', 'https://ajuda.brisko.com.br/x', false, undefined],
    ['script is inert', 'javascript:alert(1)', true, undefined],
    ['another host by a double slash is inert', '//evil.example/x', true, undefined],
    ['a relative path is inert', 'produtos', true, undefined],
    ['a disguised scheme is inert', ' java\tscript:alert(1)', true, undefined],
    ['no target is not pressable', '', true, undefined],
  ])('%s', (_label, target, withExternal, expected) => {
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    const { nav, calls } = navigation(withExternal);
    const press = linkPress(testContext({ navigation: nav }), target);
    if (expected === undefined) {
      expect(press).toBeUndefined();
    } else {
      press?.();
      expect(calls).toEqual(expected);
    }
  });

  it('is not pressable without navigation, and reports an inert target once', () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    expect(linkPress(testContext(), '/produtos')).toBeUndefined();
    linkPress(testContext(), 'data:text/html,x-once');
    linkPress(testContext(), 'data:text/html,x-once');
    expect(warn.mock.calls).toEqual([['[shell-deskhost] link sem efeito: destino não permitido "data:text/html,x-once"']]);
  });

  it('logs a navigation that rejects instead of leaving it unhandled', async () => {
    const errors = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const rejected = Promise.reject(new Error('rota recusada'));
    const press = linkPress(testContext({ navigation: { push: () => rejected, replace: vi.fn(), back: vi.fn() } }), '/x');
    press?.();
    await rejected.catch(() => undefined);
    await Promise.resolve();
    expect(errors.mock.calls).toEqual([["[schema] navegação para '/x' falhou: rota recusada"]]);
  });
});
