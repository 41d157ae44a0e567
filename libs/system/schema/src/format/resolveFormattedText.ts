import { isPlainObject, readOwnMember } from '@mfe/interface';
import type { SchemaContext } from '../model/schemaTypes';
import { dateFormatter, numberFormatter } from './formatterCache';
import { numericValue } from '../resolve/numericValue';
import { resolveValue } from '../resolve/resolveValue';

const FORMAT_KINDS = ['number', 'currency', 'percent', 'date'] as const;
type FormatKind = (typeof FORMAT_KINDS)[number];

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

function nonBlankText(value: unknown): string | undefined {
  return typeof value === 'string' && value.trim() !== '' ? value : undefined;
}

/** The options the format object defines, among those the formatter takes; undefined for none. */
function definedOptions(format: Record<string, unknown>, names: readonly string[]): Record<string, unknown> | undefined {
  let options: Record<string, unknown> | undefined;
  for (const name of names) {
    const value = readOwnMember(format, name);
    if (value !== undefined) (options ??= {})[name] = value;
  }
  return options;
}

function asDate(value: unknown): Date | undefined {
  if (value instanceof Date) return Number.isNaN(value.getTime()) ? undefined : value;
  if (typeof value === 'number') return Number.isFinite(value) ? new Date(value) : undefined;
  if (typeof value === 'string' && value.trim() !== '') {
    const date = new Date(value);
    return Number.isNaN(date.getTime()) ? undefined : date;
  }
  return undefined;
}

/**
 * Formats an already resolved value by the node's `format` declaration. Missing or non-numeric
 * data gives no formatted text (the node prints the raw value); a wrong declaration throws.
 */
export function resolveFormattedText(value: unknown, rawFormat: unknown, ctx: SchemaContext): string | undefined {
  if (rawFormat === undefined) return undefined;
  const format = resolveValue(rawFormat, ctx);
  if (!isPlainObject(format)) {
    throw new Error(
      `[@mfe/schema] 'format' inválido (${JSON.stringify(format)}) — o contrato é { kind: 'number' | 'currency' | 'percent' | 'date', locale?, ... }.`,
    );
  }
  const kind = readOwnMember(format, 'kind');
  if (!FORMAT_KINDS.includes(kind as FormatKind)) {
    throw new Error(`[@mfe/schema] 'format.kind' desconhecido (${JSON.stringify(kind)}). Aceitos: number, currency, percent, date.`);
  }
  const locale = nonBlankText(readOwnMember(format, 'locale')) ?? nonBlankText(ctx.theme?.locale);

  if (kind === 'date') {
    const date = asDate(value);
    return date && dateFormatter(locale, definedOptions(format, DATE_OPTIONS) as Intl.DateTimeFormatOptions | undefined).format(date);
  }

  const declared = definedOptions(format, NUMBER_OPTIONS) as Intl.NumberFormatOptions | undefined;
  let currency: string | undefined;
  if (kind === 'currency') {
    currency = nonBlankText(readOwnMember(format, 'currency')) ?? nonBlankText(ctx.theme?.currency);
    if (!currency) {
      throw new Error(
        `[@mfe/schema] format.kind 'currency' sem moeda: declare 'format.currency' no nó (ex.: "BRL") ou 'currency' nos design-tokens do tema.`,
      );
    }
  }
  const number = numericValue(value);
  if (number === undefined) return undefined;
  return numberFormatter(locale, kind === 'number' ? undefined : (kind as 'currency' | 'percent'), currency, declared).format(number);
}

/** What a text kind prints: the formatted text, else the value as text, else "". */
export function formattedOrRawText(value: unknown, rawFormat: unknown, ctx: SchemaContext): string {
  const formatted = resolveFormattedText(value, rawFormat, ctx);
  if (formatted !== undefined) return formatted;
  return value === null || value === undefined ? '' : String(value);
}
