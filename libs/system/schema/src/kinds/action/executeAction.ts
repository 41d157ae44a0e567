import { schemaError } from '../../diagnostics/schemaLog';
import type { SchemaServiceClient } from '../../model/schemaTypes';
import { invalidateOfflineTargets, enqueueSchemaWrite, type OfflineInvalidation } from '../../offline/queuedWrite';
import type { OfflineWritePolicy, SchemaOfflineStoreClient, SchemaOutboxOperation } from '../../offline/offlineTypes';
import type { ActionRequest } from './actionRequest';
import { runActionThenSteps, type ActionThenStep, type LocalActionEffects } from './actionSteps';

export type ActionOutcome =
  | { ok: true; queued?: true; clientRequestId?: string }
  | { ok: false; cancelled?: true; blocked?: true; error?: string };

/** What running a mutation needs from the screen. */
export interface ActionEffects extends LocalActionEffects {
  client: Pick<SchemaServiceClient, 'request'>;
  onPendingChange?: (pending: boolean) => void;
  enqueue?: (op: SchemaOutboxOperation) => Promise<unknown>;
  newRequestId?: () => string;
  offlineStore?: SchemaOfflineStoreClient;
  publishResult?: (name: string, value: unknown) => void;
}

export interface ActionOptions {
  confirmMessage?: string;
  then: readonly ActionThenStep[];
  resultAs?: string;
  offline: OfflineWritePolicy | null;
  online: boolean;
  invalidates: readonly OfflineInvalidation[];
  appendTo: readonly string[];
}

/** The text a failure shows: an error's message, a text as it is, else its JSON or text form. */
function failureText(error: unknown): string {
  if (error instanceof Error) return error.message;
  if (typeof error === 'string') return error;
  try {
    return JSON.stringify(error) ?? String(error);
  } catch {
    return String(error);
  }
}

/** Asks the declared question; false when declined. */
async function confirmed(message: string | undefined, effects: LocalActionEffects): Promise<boolean> {
  if (!message) return true;
  if (!effects.confirm) throw new Error("nó 'action' com 'confirm' precisa de confirm() nos effects — ctx.confirm ausente no host.");
  return effects.confirm(message);
}

/** A press of an action without a write: confirmation, then its steps. */
export async function executeLocalAction(
  opts: { confirmMessage?: string; then: readonly ActionThenStep[] },
  effects: LocalActionEffects,
): Promise<ActionOutcome> {
  if (!(await confirmed(opts.confirmMessage, effects))) return { ok: false, cancelled: true };
  await runActionThenSteps(opts.then, effects);
  return { ok: true };
}

/**
 * What follows a write that is already durable (queued) or accepted: a failure here is logged and
 * never turns the outcome into a failure — the user, told it failed, would press again and the
 * sale would be made twice.
 */
async function afterDurableWrite(label: string, work: () => Promise<void> | void): Promise<void> {
  try {
    await work();
  } catch (error) {
    schemaError(`[schema] nó 'action': ${label} falhou depois da escrita guardada/aceita — a escrita segue valendo:`, error);
  }
}

/**
 * Runs a mutation: confirmation, then by the offline policy either refused offline ("block"),
 * queued durably ("queue", online or not), or sent. Never throws to the screen: a failure is an
 * error toast and a failure outcome, and `resultAs` is cleared.
 */
export async function executeAction(request: ActionRequest, opts: ActionOptions, effects: ActionEffects): Promise<ActionOutcome> {
  if (!(await confirmed(opts.confirmMessage, effects))) return { ok: false, cancelled: true };
  if (opts.offline?.mode === 'block' && !opts.online) {
    effects.pushToast({ level: 'error', message: opts.offline.message });
    return { ok: false, blocked: true, error: opts.offline.message };
  }
  const publish = (value: unknown) => {
    if (opts.resultAs) effects.publishResult?.(opts.resultAs, value);
  };
  effects.onPendingChange?.(true);
  try {
    if (opts.offline?.mode === 'queue') {
      const { enqueue, newRequestId } = effects;
      if (!enqueue || !newRequestId) {
        throw new Error(
          `nó 'action' com 'offline: "queue"' precisa de enqueue()/newRequestId() nos effects — ctx.outbox ausente no host. Sem fila, a tela prometeria ao usuário uma escrita guardada que ninguém guardou.`,
        );
      }
      // Once the queue holds the write it is a success whatever follows.
      let storedId: string | undefined;
      let appended: string[] = [];
      try {
        const queued = await enqueueSchemaWrite(
          { serviceId: request.serviceId, method: request.method, path: request.endpoint, body: request.body },
          {
            outbox: {
              newRequestId,
              enqueue: async (op) => {
                await enqueue(op);
                storedId = op.id;
              },
            },
            offlineStore: effects.offlineStore,
            online: opts.online,
            invalidations: opts.invalidates,
            appendTo: opts.appendTo,
          },
        );
        appended = queued.appended;
      } catch (error) {
        if (storedId === undefined) throw error;
        schemaError(`[schema] nó 'action': o write-through da escrita enfileirada falhou — a escrita segue na fila:`, error);
      }
      const clientRequestId = storedId as string;
      await afterDurableWrite('a releitura das listas atualizadas', () => appended.forEach((id) => effects.triggerRefetch(id)));
      await afterDurableWrite("a publicação em 'resultAs'", () => publish({ clientRequestId, queued: true }));
      await afterDurableWrite("os passos de 'then'", () => runActionThenSteps(opts.then, effects));
      return { ok: true, queued: true, clientRequestId };
    }
    const response = await effects.client.request(request.endpoint, { method: request.method, body: request.body });
    await afterDurableWrite('a invalidação do cache', () => invalidateOfflineTargets(effects.offlineStore, opts.invalidates));
    await afterDurableWrite("a publicação em 'resultAs'", () => publish(response));
    await afterDurableWrite("os passos de 'then'", () => runActionThenSteps(opts.then, effects));
    return { ok: true };
  } catch (error) {
    const message = failureText(error);
    try {
      publish(undefined);
    } catch (publishError) {
      schemaError(`[schema] nó 'action': limpar 'resultAs' falhou:`, publishError);
    }
    effects.pushToast({ level: 'error', message });
    return { ok: false, error: message };
  } finally {
    effects.onPendingChange?.(false);
  }
}

