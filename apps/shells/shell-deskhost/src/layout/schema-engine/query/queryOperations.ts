import { isPlainObject, readOwnMember } from '@mfe/interface';
import type { ResolverContext } from '../../../resolvers/resolverContext';
import { resolveNumber, resolveValue } from '../../../resolvers/resolveValue';
import { jsonText } from '../../../resolvers/textForm';
import { copyQueryState, type QueryState } from './queryState';

export interface QueryStep {
  param: string;
  by: number;
  min?: number;
  max?: number;
}

/** What a query control does to the query, in the order it is applied. */
export interface QueryOperations {
  clear?: { keep: string[] } | 'all';
  remove: string[];
  set: Array<{ param: string; value: string | null }>;
  step: QueryStep[];
  toggle: Array<{ param: string; value: string }>;
  apply: boolean;
}

const shown = (node: Record<string, unknown>) => jsonText(node).slice(0, 160);

/** A parameter name: text, or a list of parts joined (an empty or missing part gives none). */
function paramName(raw: unknown, context: ResolverContext): string | undefined {
  const value = resolveValue(raw, context);
  if (typeof value === 'string') return value === '' ? undefined : value;
  if (typeof value === 'number' && Number.isFinite(value)) return String(value);
  if (!Array.isArray(value)) return undefined;
  const parts = value.map((part) => (typeof part === 'number' && Number.isFinite(part) ? String(part) : part));
  return parts.length > 0 && parts.every((part) => typeof part === 'string' && part !== '') ? parts.join('') : undefined;
}

const listOf = (value: unknown): unknown[] => (value === undefined ? [] : Array.isArray(value) ? value : [value]);

function valueText(value: unknown): string | undefined {
  if (typeof value === 'string') return value;
  if (typeof value === 'number' || typeof value === 'boolean') return String(value);
  return undefined;
}

function readToggle(node: Record<string, unknown>, context: ResolverContext): QueryOperations['toggle'] {
  return listOf(readOwnMember(node, 'toggle')).map((entry) => {
    const raw = isPlainObject(entry) ? entry : {};
    const param = paramName(raw.param, context);
    const value = valueText(resolveValue(raw.value, context));
    if (param === undefined || value === undefined) {
      throw new Error(
        `[SchemaSlot] 'toggle' precisa de 'param' e 'value' resolvíveis (node=${shown(node)}). Contrato: { toggle: { param: 'marca', value: '$item.value' } }.`,
      );
    }
    return { param, value };
  });
}

function readStep(node: Record<string, unknown>, context: ResolverContext): QueryStep[] {
  return listOf(readOwnMember(node, 'step')).map((entry) => {
    const raw = isPlainObject(entry) ? entry : {};
    const param = paramName(raw.param, context);
    const by = resolveValue(raw.by, context);
    if (param === undefined || typeof by !== 'number' || !Number.isFinite(by)) {
      throw new Error(`[SchemaSlot] 'step' precisa de 'param' e 'by' numérico (node=${shown(node)}). Contrato: { step: { param: 'page', by: 1, min: 1 } }.`);
    }
    return { param, by, min: resolveNumber(raw.min, context), max: resolveNumber(raw.max, context) };
  });
}

function readSet(node: Record<string, unknown>, context: ResolverContext): QueryOperations['set'] {
  const raw = resolveValue(readOwnMember(node, 'set'), context);
  if (!isPlainObject(raw)) return [];
  return Object.keys(raw).map((param) => {
    const value = readOwnMember(raw, param);
    return { param, value: value === null || value === '' || value === undefined ? null : (valueText(value) ?? jsonText(value)) };
  });
}

function readClear(node: Record<string, unknown>, context: ResolverContext): QueryOperations['clear'] {
  const raw = resolveValue(readOwnMember(node, 'clear'), context);
  if (raw === true) return 'all';
  if (!isPlainObject(raw)) return undefined;
  const keep = listOf(raw.keep)
    .map((name) => paramName(name, context))
    .filter((name): name is string => name !== undefined);
  return { keep };
}

/**
 * The operations a query node declares: `clear`, `remove`, `set`, `step`, `toggle` and `apply`.
 * A node with none of them fails: a control that changes nothing is a dead button.
 */
export function readQueryOperations(node: Record<string, unknown>, type: string, context: ResolverContext): QueryOperations {
  const declared = ['toggle', 'set', 'remove', 'step', 'clear', 'apply'].some((key) => readOwnMember(node, key) !== undefined);
  if (!declared) {
    throw new Error(
      `[SchemaSlot] nó '${type}' sem operação declarada (node=${shown(node)}). Declare ao menos uma entre 'toggle', 'set', 'remove', 'step', 'clear' e 'apply' — controle que não muda nada é botão morto.`,
    );
  }
  const remove = listOf(resolveValue(readOwnMember(node, 'remove'), context))
    .map((name) => paramName(name, context))
    .filter((name): name is string => name !== undefined);
  return {
    clear: readClear(node, context),
    remove,
    set: readSet(node, context),
    step: readStep(node, context),
    toggle: readToggle(node, context),
    apply: resolveValue(readOwnMember(node, 'apply'), context) === true,
  };
}

function stepped(current: string[] | undefined, { by, min, max }: QueryStep): string {
  const first = current?.[0];
  const parsed = first === undefined || first.trim() === '' ? Number.NaN : Number(first);
  let next = (Number.isFinite(parsed) ? parsed : (min ?? 0)) + by;
  if (min !== undefined) next = Math.max(min, next);
  if (max !== undefined) next = Math.min(max, next);
  return String(next);
}

/** The state after the operations: clear, remove, set, step, then toggle. The input is untouched. */
export function applyQueryOperations(state: QueryState, operations: QueryOperations): QueryState {
  let next = copyQueryState(state);
  const { clear } = operations;
  if (clear === 'all') next = new Map();
  else if (clear) next = new Map([...next].filter(([name]) => clear.keep.includes(name)));
  for (const name of operations.remove) next.delete(name);
  for (const { param, value } of operations.set) {
    if (value === null) next.delete(param);
    else next.set(param, [value]);
  }
  for (const step of operations.step) next.set(step.param, [stepped(next.get(step.param), step)]);
  for (const { param, value } of operations.toggle) {
    const values = next.get(param) ?? [];
    if (values.includes(value)) {
      const left = values.filter((entry) => entry !== value);
      if (left.length === 0) next.delete(param);
      else next.set(param, left);
    } else {
      next.set(param, [...values, value]);
    }
  }
  return next;
}
