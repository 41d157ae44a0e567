import { isPlainObject, writeOwnMember } from '@mfe/interface';
import type { SchemaContext, SchemaStyle, SchemaTheme } from '../model/schemaTypes';
import { resolveValue } from './resolveValue';

/** The resolved value as text; undefined for null or undefined. */
export function resolveText(value: unknown, ctx: SchemaContext): string | undefined {
  const resolved = resolveValue(value, ctx);
  return resolved === null || resolved === undefined ? undefined : String(resolved);
}

/**
 * Resolves a navigation target. The route before the first "?" is resolved and never encoded;
 * each query value is resolved and URL-encoded, so a value holding "&" or a blank stays one value.
 */
export function resolvePath(value: unknown, ctx: SchemaContext): string | undefined {
  if (typeof value !== 'string' || !value.includes('?')) return resolveText(value, ctx);
  const mark = value.indexOf('?');
  const route = resolveText(value.slice(0, mark), ctx) ?? '';
  const pieces = value
    .slice(mark + 1)
    .split('&')
    .filter((piece) => piece !== '')
    .map((piece) => {
      const equals = piece.indexOf('=');
      if (equals < 0) return encodeURIComponent(resolveText(piece, ctx) ?? '');
      return `${piece.slice(0, equals)}=${encodeURIComponent(resolveText(piece.slice(equals + 1), ctx) ?? '')}`;
    });
  return pieces.length === 0 ? route : `${route}?${pieces.join('&')}`;
}

/** A record with each value resolved (one level); anything but a plain object gives {}. */
export function resolveParams(raw: unknown, ctx: SchemaContext): Record<string, unknown> {
  if (!isPlainObject(raw)) return {};
  return mapOwnValues(raw, (value) => resolveValue(value, ctx));
}

/** The resolved value when it is a boolean (the text "true" is not), else the fallback. */
export function resolveBool(value: unknown, ctx: SchemaContext, fallback = false): boolean {
  const resolved = resolveValue(value, ctx);
  return typeof resolved === 'boolean' ? resolved : fallback;
}

/** A shallow copy of the style with each value resolved; nothing for a non-object. */
export function resolveStyle(style: unknown, ctx: SchemaContext): SchemaStyle | undefined {
  if (typeof style !== 'object' || style === null || Array.isArray(style)) return undefined;
  return resolveStyleInto(style, ctx, {});
}

/**
 * The style's members, resolved, written over `into` (a fresh record of the caller's defaults),
 * which is returned, a style or not: one record where a spread would build two.
 */
export function resolveStyleInto(style: unknown, ctx: SchemaContext, into: SchemaStyle): SchemaStyle {
  if (typeof style !== 'object' || style === null || Array.isArray(style)) return into;
  for (const key of Object.keys(style)) writeResolved(into, key, resolveValue((style as Record<string, unknown>)[key], ctx));
  return into;
}

/** `resolveStyle` for code that has a theme but no schema tree. */
export function resolveThemeStyle(style: unknown, theme: SchemaTheme): SchemaStyle | undefined {
  return resolveStyle(style, { theme, platform: {}, bindings: {} });
}

/**
 * A number a kind needs: undefined stays undefined, a finite number or numeric text is read, and
 * anything else is a contract error whose text `describe` writes.
 */
export function resolveNumber(raw: unknown, ctx: SchemaContext, describe: (value: unknown) => string): number | undefined {
  if (raw === undefined) return undefined;
  const resolved = resolveValue(raw, ctx);
  if (resolved === null || resolved === undefined) return undefined;
  if (typeof resolved === 'number' && Number.isFinite(resolved)) return resolved;
  if (typeof resolved === 'string') {
    if (resolved.trim() === '') return undefined;
    const parsed = Number(resolved);
    if (Number.isFinite(parsed)) return parsed;
  }
  throw new Error(describe(resolved));
}

const PIXEL_LENGTH = /^(-?\d+(?:\.\d+)?)\s*(px)?$/i;

/** A length in pixels from a number or a "24px" text; other units are reported and ignored. */
export function resolveStyleLength(value: unknown, onIgnored?: (text: string) => void): number | undefined {
  if (typeof value === 'number') return Number.isFinite(value) ? value : undefined;
  if (typeof value !== 'string') return undefined;
  const text = value.trim();
  if (text === '') return undefined;
  const match = PIXEL_LENGTH.exec(text);
  if (match) return Number(match[1]);
  onIgnored?.(text);
  return undefined;
}

/** Plain assignment keeps the record fast; "__proto__" alone needs defining as an own member. */
function writeResolved(target: Record<string, unknown>, key: string, value: unknown): void {
  if (key === '__proto__') writeOwnMember(target, key, value);
  else target[key] = value;
}

/** A new plain record with the source's own enumerable members mapped. */
function mapOwnValues(source: Record<string, unknown>, map: (value: unknown) => unknown): Record<string, unknown> {
  const result: Record<string, unknown> = {};
  for (const key of Object.keys(source)) writeResolved(result, key, map(source[key]));
  return result;
}
