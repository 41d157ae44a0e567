import { isPlainObject } from '@mfe/interface';
import { readString } from './jsonReaders';
import type { ResolverContext } from './resolverContext';
import { resolveValue } from './resolveValue';
import { jsonText } from './textForm';

const KINDS = ['number', 'currency', 'percent', 'date'] as const;
type FormatKind = (typeof KINDS)[number];

const NUMBER_OPTIONS = [
  'minimumFractionDigits',
  'maximumFractionDigits',
  'minimumIntegerDigits',
  'minimumSignificantDigits',
  'maximumSignificantDigits',
  'useGrouping',
  'notation',
  'compactDisplay',
  'signDisplay',
  'currencyDisplay',
  'currencySign',
] as const;

const DATE_OPTIONS = [
  'dateStyle',
  'timeStyle',
  'timeZone',
  'hour12',
  'weekday',
  'era',
  'year',
  'month',
  'day',
  'hour',
  'minute',
  'second',
  'timeZoneName',
] as const;

function pick(format: Record<string, unknown>, keys: readonly string[]): Record<string, unknown> {
  const options: Record<string, unknown> = {};
  for (const key of keys) if (format[key] !== undefined) options[key] = format[key];
  return options;
}

function dateOf(value: unknown): Date | undefined {
  if (value instanceof Date) return Number.isNaN(value.getTime()) ? undefined : value;
  if (typeof value === 'number') return Number.isFinite(value) ? new Date(value) : undefined;
  if (typeof value === 'string' && value.trim() !== '') {
    const parsed = new Date(value);
    return Number.isNaN(parsed.getTime()) ? undefined : parsed;
  }
  return undefined;
}

function numberOf(value: unknown): number | undefined {
  if (typeof value === 'number') return Number.isFinite(value) ? value : undefined;
  if (typeof value !== 'string' || value.trim() === '') return undefined;
  const parsed = Number(value);
  return Number.isFinite(parsed) ? parsed : undefined;
}

/**
 * The value formatted as its `format` asks (`kind` "number", "currency", "percent" or "date", with
 * the platform formatters' options); undefined without a format or for a value that does not fit
 * yet (the node then prints its plain text). A broken format is configuration and throws.
 *
 * @example
 * resolveFormattedText({ kind: 'currency' }, 1234.5, context); // "R$ 1.234,50" with a pt-BR / BRL theme
 */
export function resolveFormattedText(rawFormat: unknown, value: unknown, context: ResolverContext): string | undefined {
  if (rawFormat === undefined || rawFormat === null) return undefined;
  const format = resolveValue(rawFormat, context);
  if (!isPlainObject(format)) {
    throw new Error(
      `[SchemaSlot] 'format' inválido (${jsonText(rawFormat)}) — o contrato é { kind: 'number' | 'currency' | 'percent' | 'date', locale?, ... }.`,
    );
  }
  const kind = format.kind;
  if (!(KINDS as readonly unknown[]).includes(kind)) {
    throw new Error(`[SchemaSlot] 'format.kind' desconhecido (${jsonText(kind)}). Aceitos: number, currency, percent, date.`);
  }
  const locale = readString(format.locale) ?? readString(context.theme?.locale);
  if ((kind as FormatKind) === 'date') {
    const date = dateOf(value);
    return date && new Intl.DateTimeFormat(locale, pick(format, DATE_OPTIONS)).format(date);
  }
  const number = numberOf(value);
  if (number === undefined) return undefined;
  const options: Intl.NumberFormatOptions = pick(format, NUMBER_OPTIONS);
  if (kind === 'currency') {
    const currency = readString(format.currency) ?? readString(context.theme?.currency);
    if (!currency) {
      throw new Error(
        `[SchemaSlot] format.kind 'currency' sem moeda: declare 'format.currency' no nó (ex.: "BRL") ou 'currency' nos design-tokens do tema.`,
      );
    }
    Object.assign(options, { style: 'currency', currency });
  } else if (kind === 'percent') {
    options.style = 'percent';
  }
  return new Intl.NumberFormat(locale, options).format(number);
}
