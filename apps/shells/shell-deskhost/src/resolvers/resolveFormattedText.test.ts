import { describe, expect, it } from 'vitest';
import { resolveFormattedText } from './resolveFormattedText';
import { testResolverContext } from '../testing/resolverTestContext';

const context = testResolverContext({ data: { digits: 2 } });
const brl = new Intl.NumberFormat('pt-BR', { style: 'currency', currency: 'BRL' }).format(1234.5);

describe('resolveFormattedText', () => {
  it.each<[string, unknown, unknown, string | undefined]>([
    ['no format', undefined, 5, undefined],
    ["a currency with the theme's locale and currency", { kind: 'currency' }, 1234.5, brl],
    ['a currency on text that is not a number', { kind: 'currency' }, 'abc', undefined],
    ['a number from numeric text with resolved options', { kind: 'number', minimumFractionDigits: '$data.digits' }, '3', '3,00'],
    ['a percent', { kind: 'percent', locale: 'en-US' }, 0.25, '25%'],
    ['a number in another currency and locale', { kind: 'currency', currency: 'USD', locale: 'en-US' }, 2, '$2.00'],
    ['a date from milliseconds', { kind: 'date', locale: 'en-US', timeZone: 'UTC', year: 'numeric', month: '2-digit', day: '2-digit' }, Date.UTC(2024, 0, 31), '01/31/2024'],
    ['a date from text', { kind: 'date', locale: 'en-US', timeZone: 'UTC', dateStyle: 'short' }, '2024-01-31T00:00:00Z', '1/31/24'],
    ['a date that does not parse', { kind: 'date' }, 'ontem', undefined],
    ['a date from blank text', { kind: 'date' }, ' ', undefined],
    ['an infinite number', { kind: 'number' }, Number.POSITIVE_INFINITY, undefined],
  ])('formats %s', (_name, format, value, expected) => {
    expect(resolveFormattedText(format, value, context)).toBe(expected);
  });

  it.each<[string, unknown, string]>([
    ['a format that is not an object', 'currency', `[SchemaSlot] 'format' inválido ("currency") — o contrato é { kind: 'number' | 'currency' | 'percent' | 'date', locale?, ... }.`],
    ['an unknown kind', { kind: 'money' }, `[SchemaSlot] 'format.kind' desconhecido ("money"). Aceitos: number, currency, percent, date.`],
    ['a currency without a currency anywhere', { kind: 'currency' }, `[SchemaSlot] format.kind 'currency' sem moeda: declare 'format.currency' no nó (ex.: "BRL") ou 'currency' nos design-tokens do tema.`],
  ])('fails for %s', (_name, format, message) => {
    const noCurrency = testResolverContext({ theme: { ...context.theme!, currency: undefined } });
    expect(() => resolveFormattedText(format, 10, noCurrency)).toThrow(new Error(message));
  });
});
