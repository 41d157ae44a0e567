import { widgetVocabulary } from './widgetVocabularyData';

type Vocabulary = typeof widgetVocabulary;
type Section = Readonly<Record<string, unknown>>;

const own = (record: object, name: unknown): boolean => typeof name === 'string' && Object.hasOwn(record, name);
const entryOf = (record: Section, name: unknown): unknown => (own(record, name) ? record[name as string] : undefined);

export const knownWidgetKinds: readonly string[] = Object.freeze(Object.keys(widgetVocabulary.kinds));
export const knownWidgetSizes: readonly string[] = Object.freeze(Object.keys(widgetVocabulary.sizes));
export const allowedWidgetParamTypes: readonly string[] = Object.freeze(Object.keys(widgetVocabulary.fieldTypes));
export const knownWidgetVisualNatures: readonly string[] = Object.freeze(Object.keys(widgetVocabulary.visualNatures));
export const knownWidgetResponseShapes: readonly string[] = Object.freeze(Object.keys(widgetVocabulary.responseEnvelope.shapes));

export const widgetKindEntry = (kind: unknown): Vocabulary['kinds'][keyof Vocabulary['kinds']] | undefined =>
  entryOf(widgetVocabulary.kinds, kind) as Vocabulary['kinds'][keyof Vocabulary['kinds']] | undefined;
export const widgetVisualNature = (nature: unknown): Vocabulary['visualNatures'][keyof Vocabulary['visualNatures']] | undefined =>
  entryOf(widgetVocabulary.visualNatures, nature) as Vocabulary['visualNatures'][keyof Vocabulary['visualNatures']] | undefined;
export const widgetResponseShape = (shape: unknown): Vocabulary['responseEnvelope']['shapes'][keyof Vocabulary['responseEnvelope']['shapes']] | undefined =>
  entryOf(widgetVocabulary.responseEnvelope.shapes, shape) as Vocabulary['responseEnvelope']['shapes'][keyof Vocabulary['responseEnvelope']['shapes']] | undefined;

export const isKnownWidgetKind = (kind: unknown): boolean => own(widgetVocabulary.kinds, kind);
export const isKnownWidgetSize = (size: unknown): boolean => own(widgetVocabulary.sizes, size);
export const isAllowedWidgetParamType = (type: unknown): boolean => own(widgetVocabulary.fieldTypes, type);

export const widgetRowShape = (): Vocabulary['responseEnvelope']['row'] => widgetVocabulary.responseEnvelope.row;
export const widgetParamValueMacroPolicy = (): string => widgetVocabulary.macros.scope.paramValues;
export const widgetActiveHoursWrapMidnight = (): boolean => widgetVocabulary.activeHours.wrapsMidnight;

/** A top-level member that is a text ("themeRefPrefix"); undefined otherwise. */
export function widgetVocabularySetting(key: string): string | undefined {
  const value = entryOf(widgetVocabulary, key);
  return typeof value === 'string' ? value : undefined;
}

/** The keys of a top-level object section ("valueFormats", "seriesShapes"); undefined otherwise. */
export function widgetEnumValues(section: string): string[] | undefined {
  const value = entryOf(widgetVocabulary, section);
  return value !== null && typeof value === 'object' && !Array.isArray(value) ? Object.keys(value) : undefined;
}

export function isThemeRef(value: unknown): boolean {
  const prefix = widgetVocabulary.themeRefPrefix;
  return typeof value === 'string' && value.startsWith(prefix) && value.length > prefix.length;
}

/** A text that starts with "$" but is not a "${…}" template. */
export function looksLikeWidgetMacro(value: unknown): boolean {
  return typeof value === 'string' && value.startsWith('$') && !value.startsWith('${');
}

/** For "$param.{key}" the key when it is non-empty; undefined otherwise. */
export function widgetParamReferenceKey(text: unknown): string | undefined {
  const prefix = '$param.';
  if (typeof text !== 'string' || !text.startsWith(prefix)) return undefined;
  const key = text.slice(prefix.length);
  return key === '' ? undefined : key;
}

export interface WidgetMacroReading {
  anchor: string;
  offset?: { sign: '+' | '-'; amount: number; unit: string };
}

const ANCHORS_LONGEST_FIRST = Object.keys(widgetVocabulary.macros.anchors).sort((a, b) => b.length - a.length);
const OFFSET = /^([+-])(\d+)([A-Za-z])$/;

/**
 * Reads a date macro: an anchor alone, or an anchor with a signed offset in one of the units.
 * Anchors are tried longest first, so "$month-start" is read before "$month".
 *
 * @example
 * parseWidgetMacro('$today-6d'); // { anchor: '$today', offset: { sign: '-', amount: 6, unit: 'd' } }
 */
export function parseWidgetMacro(text: unknown): WidgetMacroReading | undefined {
  if (typeof text !== 'string') return undefined;
  for (const anchor of ANCHORS_LONGEST_FIRST) {
    if (!text.startsWith(anchor)) continue;
    const rest = text.slice(anchor.length);
    if (rest === '') return { anchor };
    const match = OFFSET.exec(rest);
    if (!match) continue;
    const [, sign, amount, unit] = match;
    if (!own(widgetVocabulary.macros.offsetUnits, unit)) return undefined;
    return { anchor, offset: { sign: sign as '+' | '-', amount: Number(amount), unit: unit! } };
  }
  return undefined;
}
