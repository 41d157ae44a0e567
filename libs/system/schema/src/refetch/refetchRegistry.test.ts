import { afterEach, describe, expect, it, vi } from 'vitest';
import { registerRefetch, triggerRefetch, unregisterRefetch } from './refetchRegistry';

afterEach(() => vi.restoreAllMocks());

describe('refetch registry', () => {
  it('calls every handler of the id; one that throws is logged and the others still run', () => {
    const errors = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const failure = new Error('quebrou');
    const calls: string[] = [];
    const first = () => calls.push('primeiro');
    const broken = () => {
      throw failure;
    };
    const last = () => calls.push('último');
    const other = () => calls.push('outro id');
    for (const handler of [first, broken, last]) registerRefetch('lista', handler);
    registerRefetch('outra', other);

    triggerRefetch('lista');
    expect(calls).toEqual(['primeiro', 'último']);
    expect(errors.mock.calls).toEqual([["[schema] handler de refetch do id 'lista' lançou — os outros assinantes seguem:", failure]]);

    for (const handler of [first, broken, last]) unregisterRefetch('lista', handler);
    triggerRefetch('lista');
    triggerRefetch('ninguém');
    expect(calls).toEqual(['primeiro', 'último']);
    unregisterRefetch('outra', other);
  });
});
