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

/** A `format` declaration read once: its kind and what it declares itself (the theme fills the rest). */
interface PreparedFormat {
  kind: FormatKind;
  locale: string | undefined;
  currency: string | undefined;
  declared: Record<string, unknown> | undefined;
  /** The formatter last used, with the locale and currency it was made for (one theme, usually). */
  last?: { locale: string | undefined; currency: string | undefined; formatter: Intl.NumberFormat | Intl.DateTimeFormat };
}

function prepareFormat(format: unknown): PreparedFormat {
  if (!isPlainObject(format)) {
    throw new Error(
      `[@mfe/schema] 'format' inválido (${JSON.stringify(format)}) — o contrato é { kind: 'number' | 'currency' | 'percent' | 'date', locale?, ... }.`,
    );
  }
  const kind = readOwnMember(format, 'kind');
  if (!FORMAT_KINDS.includes(kind as FormatKind)) {
    throw new Error(`[@mfe/schema] 'format.kind' desconhecido (${JSON.stringify(kind)}). Aceitos: number, currency, percent, date.`);
  }
  return {
    kind: kind as FormatKind,
    locale: nonBlankText(readOwnMember(format, 'locale')),
    currency: kind === 'currency' ? nonBlankText(readOwnMember(format, 'currency')) : undefined,
    declared: definedOptions(format, kind === 'date' ? DATE_OPTIONS : NUMBER_OPTIONS),
  };
}

// A document's `format` objects, each read once (documents are immutable values: see
// `render/preparedNode.ts`). A format that a reference produced from data is read every time.
const preparedFormats = new WeakMap<object, PreparedFormat>();

function preparedFormat(rawFormat: unknown, ctx: SchemaContext): PreparedFormat {
  if (!isPlainObject(rawFormat)) return prepareFormat(resolveValue(rawFormat, ctx));
  let prepared = preparedFormats.get(rawFormat);
  if (prepared === undefined) {
    prepared = prepareFormat(rawFormat);
    preparedFormats.set(rawFormat, prepared);
  }
  return prepared;
}

function formatterFor(prepared: PreparedFormat, locale: string | undefined, currency: string | undefined): Intl.NumberFormat | Intl.DateTimeFormat {
  const last = prepared.last;
  if (last !== undefined && last.locale === locale && last.currency === currency) return last.formatter;
  const { kind, declared } = prepared;
  const formatter =
    kind === 'date'
      ? dateFormatter(locale, declared as Intl.DateTimeFormatOptions | undefined)
      : numberFormatter(locale, kind === 'number' ? undefined : kind, currency, declared as Intl.NumberFormatOptions | undefined);
  prepared.last = { locale, currency, formatter };
  return formatter;
}

/**
 * Formats an already resolved value by the node's `format` declaration. Missing or non-numeric
 * data gives no formatted text (the node prints the raw value); a wrong declaration throws.
 */
export function resolveFormattedText(value: unknown, rawFormat: unknown, ctx: SchemaContext): string | undefined {
  if (rawFormat === undefined) return undefined;
  const prepared = preparedFormat(rawFormat, ctx);
  const locale = prepared.locale ?? nonBlankText(ctx.theme?.locale);

  if (prepared.kind === 'date') {
    const date = asDate(value);
    return date && (formatterFor(prepared, locale, undefined) as Intl.DateTimeFormat).format(date);
  }

  let currency: string | undefined;
  if (prepared.kind === 'currency') {
    currency = prepared.currency ?? nonBlankText(ctx.theme?.currency);
    if (!currency) {
      throw new Error(
        `[@mfe/schema] format.kind 'currency' sem moeda: declare 'format.currency' no nó (ex.: "BRL") ou 'currency' nos design-tokens do tema.`,
      );
    }
  }
  const number = numericValue(value);
  if (number === undefined) return undefined;
  return (formatterFor(prepared, locale, currency) as Intl.NumberFormat).format(number);
}

/** What a text kind prints: the formatted text, else the value as text, else "". */
export function formattedOrRawText(value: unknown, rawFormat: unknown, ctx: SchemaContext): string {
  const formatted = resolveFormattedText(value, rawFormat, ctx);
  return formatted !== undefined ? formatted : rawText(value);
}

/** A value as a text kind prints it unformatted: "" for null or undefined. */
export function rawText(value: unknown): string {
  return value === null || value === undefined ? '' : String(value);
}
