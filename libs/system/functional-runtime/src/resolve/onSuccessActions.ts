import { ownValue } from './payloadTemplate';

/** One global action to run after a successful submit. */
export interface OnSuccessActionCall {
  action: string;
  params: Record<string, unknown>;
}

function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

function cut(value: unknown): string {
  return (JSON.stringify(value) ?? String(value)).slice(0, 160);
}

function walk(root: unknown, dotted: string): unknown {
  let current: unknown = root;
  for (const key of dotted.split('.')) {
    if (!isRecord(current) && !Array.isArray(current)) return undefined;
    current = ownValue(current as Record<string, unknown>, key);
  }
  return current;
}

function resolveParams(item: unknown, values: Record<string, unknown>, response: Record<string, unknown>): unknown {
  if (typeof item === 'string') {
    if (item.startsWith('$values.')) return walk(values, item.slice('$values.'.length));
    if (item.startsWith('$response.')) return walk(response, item.slice('$response.'.length));
    return item;
  }
  if (Array.isArray(item)) return item.map((entry) => resolveParams(entry, values, response));
  if (isRecord(item)) return Object.fromEntries(Object.entries(item).map(([key, entry]) => [key, resolveParams(entry, values, response)]));
  return item;
}

/** The declared after-success actions with their "$values." and "$response." params filled. */
export function resolveOnSuccessActions(declared: unknown, values: Record<string, unknown>, response: unknown): OnSuccessActionCall[] {
  if (declared === undefined || declared === null) return [];
  if (!Array.isArray(declared)) {
    throw new Error(
      `[functional-form] onSuccess.actions precisa ser uma LISTA (recebido ${cut(declared)}). Contrato: actions: [{action:'<nome-da-ação-global>', params:{...}}, ...].`,
    );
  }
  const answer = isRecord(response) ? response : {};
  return declared.map((entry, index) => {
    if (!isRecord(entry) || typeof entry.action !== 'string' || entry.action.trim() === '') {
      throw new Error(
        `[functional-form] onSuccess.actions[${index}] precisa declarar 'action' (string não-vazia com o nome da ação global) — recebido ${cut(entry)}.`,
      );
    }
    const params = isRecord(entry.params) ? (resolveParams(entry.params, values, answer) as Record<string, unknown>) : {};
    return { action: entry.action, params };
  });
}

/** Runs the calls one after another; a failing call stops the rest. */
export async function runOnSuccessActions(
  calls: OnSuccessActionCall[],
  dispatch: ((action: string, params: Record<string, unknown>) => unknown) | null | undefined,
): Promise<void> {
  if (calls.length === 0) return;
  if (!dispatch) {
    throw new Error(
      `[functional-form] onSuccess.actions declara '${calls[0]?.action}' mas nenhuma capability 'global-actions' (IGlobalActions) está registrada neste shell.`,
    );
  }
  for (const call of calls) await dispatch(call.action, call.params);
}
