import { createElement } from 'react';
import { renderToString } from 'react-dom/server';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { PlatformProvider, ThemeProvider, type DesignTokens, type IPlatform } from '@mfe/interface';
import { webPrimitives } from '@mfe/primitives';
import { createCapabilityRegistry } from '@mfe/shell-runtime';
import { brokenPanelFeature } from '../samples/sample-broken/src/module';
import { capability } from '../samples/sample-library/src/capability';
import { cashSummaryFeature } from '../samples/sample-schema/src/module';
import { demoDesignTokens } from '../src/config/demoDesignTokens';

// The samples run from their sources here; samples.test.ts checks what the build makes of them.
afterEach(() => {
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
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

describe('sample-schema', () => {
  // As a release build of the shell runs it: failures leave no marker, only a log line.
  it('draws its schema document in the theme, with formatted values, the theme\'s icon and the failing node left out', () => {
    vi.stubGlobal('__DEV__', false);
    const errors = vi.spyOn(console, 'error').mockImplementation(() => {});
    const tokens = demoDesignTokens('https://cdn.example') as unknown as DesignTokens;
    // The station lends its primitives and capability registry through the platform.
    const platform = { ...webPrimitives, capability: createCapabilityRegistry() } as unknown as IPlatform;
    const html = renderToString(
      createElement(PlatformProvider, { platform }, createElement(ThemeProvider, { tokens }, createElement(cashSummaryFeature.FeatureRoot))),
    );
    const text = html.replace(/<[^>]+>/g, '').replace(/\u00a0/g, ' ');

    expect(text).toContain('Resumo do caixa');
    expect(text).toContain('Operador: Caixa 1');
    expect(text).toContain('Vendas do dia:R$ 1.234,50');
    expect(text).toContain('Descontos:12,5%');
    expect(text).toContain('Abertura:05/03/2026');
    expect(text).toContain('Nenhuma venda pendente de envio.');
    expect(text).not.toContain('pendente(s)');
    expect(text).toContain('Fim do resumo.');
    expect(text).not.toContain('schema:');
    expect(html).toContain(`d="${(tokens.icons as Record<string, string>).cart}"`);
    expect(html).toContain('color:#0B6E4F');
    expect(errors.mock.calls.map((call) => call[0])).toEqual([
      `[@mfe/schema] nó "text" falhou: [@mfe/schema] 'format.kind' desconhecido ("moeda"). Aceitos: number, currency, percent, date.`,
    ]);
  });
});
