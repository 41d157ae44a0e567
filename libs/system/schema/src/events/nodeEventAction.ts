import { isPlainObject } from '@mfe/interface';
import { errorMessage } from '../diagnostics/errorMessage';
import type { SchemaContext } from '../model/schemaTypes';
import { resolveParams, resolveText } from '../resolve/derivedResolvers';

/** A node's event handler: the action to run (known to exist) and its params, resolved only when the event happens. */
export interface NodeEventActionSpec {
  action: string;
  paramsRaw: Record<string, unknown> | undefined;
}

function scopeAction(ctx: SchemaContext, name: string): ((params?: Record<string, unknown>) => unknown) | undefined {
  const actions = ctx.bindings?.actions;
  return actions && Object.hasOwn(actions, name) ? actions[name] : undefined;
}

/**
 * Reads a node's event handler {action, params?}. The action must be one a node above publishes
 * or a global one: the host's `runAction` channel takes only a name, and would drop the params
 * (the touched coordinate) without a word.
 */
export function parseNodeEventAction(raw: unknown, ctx: SchemaContext, label: string): NodeEventActionSpec | undefined {
  if (raw === undefined || raw === null) return undefined;
  if (!isPlainObject(raw)) throw new Error(`'${label}' precisa ser um objeto { action, params? } (recebido ${JSON.stringify(raw)}).`);
  const action = resolveText(Object.hasOwn(raw, 'action') ? raw.action : undefined, ctx);
  if (!action) {
    throw new Error(
      `'${label}' sem 'action' resolvível (recebido ${JSON.stringify(raw)}). Contrato: { action: '<nome>', params: { lat: '$event.lat', lng: '$event.lng' } }.`,
    );
  }
  const params = Object.hasOwn(raw, 'params') ? raw.params : undefined;
  if (params !== undefined && !isPlainObject(params)) {
    throw new Error(`'${label}.params' precisa ser um objeto de pares nome→valor (recebido ${JSON.stringify(params)}).`);
  }
  if (!scopeAction(ctx, action) && !ctx.globalActions?.has(action)) {
    const names = Object.keys(ctx.bindings?.actions ?? {});
    const available = names.length > 0 ? ` — ações de escopo disponíveis: ${names.join(', ')}` : ' — nenhuma ação de escopo publicada aqui';
    throw new Error(
      `'${label}' com 'action' (${JSON.stringify(action)}) que não resolve para uma ação de ESCOPO ('ctx.bindings.actions', publicada por um nó ancestral) nem para uma ação GLOBAL conhecida ('ctx.globalActions')${available}. Um handler de evento não cai no \`runAction\` do host: aquele canal recebe só o NOME, e os 'params' (a coordenada do toque) seriam descartados em silêncio.`,
    );
  }
  return { action, paramsRaw: params };
}

function toastFailure(ctx: SchemaContext, error: unknown): void {
  ctx.pushToast?.({ level: 'error', message: errorMessage(error) });
}

/**
 * Runs an event handler with the event's payload: `$event` resolves in its params, and only
 * there. A failure of the action becomes an error toast; nothing is thrown to the screen.
 */
export function dispatchNodeEventAction(handler: NodeEventActionSpec, ctx: SchemaContext, event: Record<string, unknown>): void {
  const params = resolveParams(handler.paramsRaw, { ...ctx, event });
  try {
    const scoped = scopeAction(ctx, handler.action);
    const outcome = scoped ? scoped(params) : ctx.globalActions?.dispatch(handler.action, params);
    if (outcome instanceof Promise) outcome.catch((error: unknown) => toastFailure(ctx, error));
  } catch (error) {
    toastFailure(ctx, error);
  }
}
