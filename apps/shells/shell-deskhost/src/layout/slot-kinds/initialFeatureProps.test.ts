import { describe, expect, it } from 'vitest';
import { computeLayoutSignals, DEFAULT_BREAKPOINTS } from '../signals/layoutSignals';
import { initialFeatureProps } from './initialFeatureProps';

const signals = computeLayoutSignals(1000, DEFAULT_BREAKPOINTS, 'landscape');

describe('initialFeatureProps', () => {
  it('lays each layer over the ones before it, the slot featureProps last', () => {
    const props = initialFeatureProps({
      sublayoutScope: { a: 'scope', b: 'scope', c: 'scope', d: 'scope', e: 'scope' },
      featureInput: { b: 'input-doc', c: 'input-doc', d: 'input-doc', e: 'input-doc' },
      featureState: { c: 'state', d: 'state', e: 'state' },
      input: { d: 'input', e: 'input' },
      shellLayoutSignals: signals,
      featureProps: { e: 'props' },
    });
    expect(props).toEqual({ a: 'scope', b: 'input-doc', c: 'state', d: 'input', e: 'props', shellLayoutSignals: signals });
  });

  it('ignores layers that are not objects, and lets featureProps replace the signals', () => {
    const props = initialFeatureProps({
      sublayoutScope: 'caixa',
      featureInput: undefined,
      featureState: ['x'],
      input: {},
      shellLayoutSignals: signals,
      featureProps: { shellLayoutSignals: 'own' },
    });
    expect(props).toEqual({ shellLayoutSignals: 'own' });
  });

  it('keeps a "__proto__" member of a layout document as an ordinary member', () => {
    const input = JSON.parse('{"__proto__": {"polluted": true}}') as Record<string, unknown>;
    const props = initialFeatureProps({ sublayoutScope: undefined, featureInput: undefined, featureState: undefined, input, shellLayoutSignals: signals, featureProps: {} });
    expect(Object.hasOwn(props, '__proto__')).toBe(true);
    expect(({} as Record<string, unknown>).polluted).toBeUndefined();
  });
});
