import type { FunctionalFieldVisibleIf } from '../config/functionalConfig';

/** Whether a field's visibility predicate holds for a draft; no predicate always holds. */
export function matchesVisibleIf(predicate: FunctionalFieldVisibleIf | null | undefined, record: Record<string, unknown> | null | undefined): boolean {
  if (!predicate) return true;
  if (Array.isArray(predicate.all) && !predicate.all.every((part) => matchesVisibleIf(part, record))) return false;
  if (predicate.key === undefined) return true;
  const value = record?.[predicate.key];
  if (predicate.equals !== undefined && value !== predicate.equals) return false;
  if (predicate.notEquals !== undefined && value === predicate.notEquals) return false;
  if (Array.isArray(predicate.in) && !predicate.in.includes(value)) return false;
  return true;
}
