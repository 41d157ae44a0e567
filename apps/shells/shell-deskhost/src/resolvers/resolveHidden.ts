import { isPlainObject } from '@mfe/interface';
import type { ResolverContext } from './resolverContext';
import { resolveValue } from './resolveValue';
import { isSameValue, jsonText } from './textForm';

const COMPARISONS = ['equals', 'notEquals', 'gt', 'gte', 'lt', 'lte'] as const;
type Comparison = (typeof COMPARISONS)[number];

function isPresent(predicate: Record<string, unknown>, key: string): boolean {
  return Object.hasOwn(predicate, key) && predicate[key] !== undefined;
}

/** A finite number from a number or numeric text, else undefined. */
function numeric(value: unknown): number | undefined {
  if (typeof value === 'number') return Number.isFinite(value) ? value : undefined;
  if (typeof value !== 'string' || value.trim() === '') return undefined;
  const parsed = Number(value);
  return Number.isFinite(parsed) ? parsed : undefined;
}

/** Nothing, null, blank text, an empty list, or an object without members. */
function isEmptyValue(value: unknown): boolean {
  if (value === undefined || value === null) return true;
  if (typeof value === 'string') return value.trim() === '';
  if (Array.isArray(value)) return value.length === 0;
  if (typeof value === 'object') return Object.keys(value).length === 0;
  return false;
}

function rawText(raw: unknown): string {
  return jsonText(raw).slice(0, 160);
}

function compare(operator: Comparison, value: unknown, operand: unknown, raw: unknown): boolean {
  if (operator === 'equals') return isSameValue(value, operand);
  if (operator === 'notEquals') return !isSameValue(value, operand);
  const bound = numeric(operand);
  if (bound === undefined) {
    throw new Error(
      `[SchemaSlot] predicado 'hidden' com '${operator}: ${jsonText(operand)}' não numérico (node.hidden=${rawText(raw)}). Comparação de ordem exige número no layout.`,
    );
  }
  const actual = numeric(value);
  // A value that is not a number yet is data still on its way: the predicate is false, the node shows.
  if (actual === undefined) return false;
  if (operator === 'gt') return actual > bound;
  if (operator === 'gte') return actual >= bound;
  if (operator === 'lt') return actual < bound;
  return actual <= bound;
}

/**
 * Whether a node is hidden: `hidden` is absent (visible), a boolean (or a reference to one), or a
 * predicate on its `value` with one operator (`equals`, `notEquals`, `gt`, `gte`, `lt`, `lte`,
 * `empty`, `notEmpty`). Throws for an order comparison with a non-numeric bound and for a
 * predicate without an operator.
 *
 * @example
 * resolveHidden({ value: '$data.page.total', gt: 0 }, context);
 */
export function resolveHidden(raw: unknown, context: ResolverContext): boolean {
  if (raw === undefined || raw === null) return false;
  const predicate = resolveValue(raw, context);
  if (typeof predicate === 'boolean') return predicate;
  if (!isPlainObject(predicate)) return false;
  const { value } = predicate;
  const operator = COMPARISONS.find((candidate) => isPresent(predicate, candidate));
  if (operator) return compare(operator, value, predicate[operator], raw);
  if (isPresent(predicate, 'empty')) return predicate.empty === false ? !isEmptyValue(value) : isEmptyValue(value);
  if (isPresent(predicate, 'notEmpty')) return predicate.notEmpty === false ? isEmptyValue(value) : !isEmptyValue(value);
  throw new Error(
    `[SchemaSlot] predicado 'hidden' sem operador reconhecido (node.hidden=${rawText(raw)}). Operadores: equals, notEquals, gt, gte, lt, lte, empty, notEmpty — ex.: { "value": "$data.page.total", "gt": 0 }.`,
  );
}
