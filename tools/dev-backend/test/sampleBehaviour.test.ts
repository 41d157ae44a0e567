import { createElement } from 'react';
import { renderToString } from 'react-dom/server';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { brokenPanelFeature } from '../samples/sample-broken/src/module';
import { capability } from '../samples/sample-library/src/capability';

// The samples run from their sources here; samples.test.ts checks what the build makes of them.
afterEach(() => {
  vi.restoreAllMocks();
});

describe('sample-broken', () => {
  it('is a feature module whose root throws a plain Error naming the sample on every render', () => {
    expect(brokenPanelFeature.manifest).toMatchObject({ id: 'sample-broken', name: 'Painel com defeito' });
    const render = () => renderToString(createElement(brokenPanelFeature.FeatureRoot));
    expect(render).toThrow(Error);
    expect(render).toThrow(/^sample-broken: falha proposital ao desenhar o painel/);
  });
});

describe('sample-library', () => {
  it('registers its layout part and writes one console line per register call', () => {
    const log = vi.spyOn(console, 'log').mockImplementation(() => {});
    const registered: Array<[string, string]> = [];
    const context = { slots: { register: (component: string, variant: string) => void registered.push([component, variant]) } };

    capability.register(context);
    expect(log.mock.calls).toEqual([['[sample-library] register']]);
    expect(registered).toEqual([['sample-banner', 'default']]);

    capability.register(context);
    expect(log).toHaveBeenCalledTimes(2);
  });
});
