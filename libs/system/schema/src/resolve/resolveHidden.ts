import { isPlainObject, readOwnMember } from '@mfe/interface';
import type { SchemaContext } from '../model/schemaTypes';
import { numericValue } from './numericValue';
import { resolveValue } from './resolveValue';
import { sameValue } from './sameValue';

const ORDERING_OPERATORS = ['gt', 'gte', 'lt', 'lte'] as const;
type OrderingOperator = (typeof ORDERING_OPERATORS)[number];

/** The predicate as JSON, cut to 160 characters for error texts. */
function predicateText(predicate: unknown): string {
  return (JSON.stringify(predicate) ?? String(predicate)).slice(0, 160);
}

function isEmptyValue(value: unknown): boolean {
  if (value === null || value === undefined) return true;
  if (typeof value === 'string') return value.trim() === '';
  if (Array.isArray(value)) return value.length === 0;
  return isPlainObject(value) && Object.keys(value).length === 0;
}

function compare(op: OrderingOperator, value: number, operand: number): boolean {
  switch (op) {
    case 'gt':
      return value > operand;
    case 'gte':
      return value >= operand;
    case 'lt':
      return value < operand;
    case 'lte':
      return value <= operand;
  }
}

// Plain functions rather than closures per call: a long screen evaluates `hidden` on every node.

/** A predicate member, resolved against the context. */
function operandOf(predicate: Record<string, unknown>, key: string, ctx: SchemaContext): unknown {
  return resolveValue(readOwnMember(predicate, key), ctx);
}

/** The first ordering operator the predicate names, in the fixed order gt, gte, lt, lte. */
function orderingOperatorOf(predicate: Record<string, unknown>): OrderingOperator | undefined {
  for (const op of ORDERING_OPERATORS) if (Object.hasOwn(predicate, op)) return op;
  return undefined;
}

/**
 * Whether a node's `hidden` hides it: a boolean, a reference to one, or a predicate object
 * `{ value, <operator>: operand }`. A predicate the library cannot evaluate is a contract error.
 */
export function resolveHidden(raw: unknown, ctx: SchemaContext): boolean {
  if (raw === null || raw === undefined) return false;
  const resolved = resolveValue(raw, ctx);
  if (typeof resolved === 'boolean') return resolved;
  if (!isPlainObject(resolved)) return false;

  const value = operandOf(resolved, 'value', ctx);

  if (Object.hasOwn(resolved, 'equals')) return sameValue(value, operandOf(resolved, 'equals', ctx));
  if (Object.hasOwn(resolved, 'notEquals')) return !sameValue(value, operandOf(resolved, 'notEquals', ctx));
  const ordering = orderingOperatorOf(resolved);
  if (ordering) {
    const operand = operandOf(resolved, ordering, ctx);
    const limit = numericValue(operand);
    if (limit === undefined) {
      throw new Error(
        `[schema] predicado 'hidden' com '${ordering}: ${JSON.stringify(operand)}' não numérico (node.hidden=${predicateText(raw)}). Comparação de ordem exige número no layout.`,
      );
    }
    const number = numericValue(value);
    return number === undefined ? false : compare(ordering, number, limit);
  }
  if (Object.hasOwn(resolved, 'empty')) return operandOf(resolved, 'empty', ctx) === false ? !isEmptyValue(value) : isEmptyValue(value);
  if (Object.hasOwn(resolved, 'notEmpty')) return operandOf(resolved, 'notEmpty', ctx) === false ? isEmptyValue(value) : !isEmptyValue(value);
  throw new Error(
    `[schema] predicado 'hidden' sem operador reconhecido (node.hidden=${predicateText(raw)}). Operadores: equals, notEquals, gt, gte, lt, lte, empty, notEmpty — ex.: { "value": "$data.page.total", "gt": 0 }.`,
  );
}
