import { useEffect, useRef, useState, type ReactNode } from 'react';
import { quoteJson } from '../../diagnostics/quoteJson';
import { linkNavigation } from '../../interaction/linkPress';
import type { SchemaContext, SchemaNode, SchemaOutboxState, SchemaPrimitive, SchemaServiceClient } from '../../model/schemaTypes';
import type { SchemaNodeRenderer, SchemaRenderChildren } from '../../nodeRegistry';
import { offlineCacheOwnerOf } from '../../offline/offlineCacheKeys';
import { parseOfflineWritePolicy, withClientRequestId } from '../../offline/offlineWritePolicy';
import { offlineInvalidations } from '../../offline/queuedWrite';
import { triggerRefetch } from '../../refetch/refetchRegistry';
import { resolveStyle, resolveText } from '../../resolve/derivedResolvers';
import { member, nodeStyle, requirePrimitive } from '../nodeMembers';
import { buildActionRequest, isLocalAction, resolveToggleActive, type ActionRequest } from './actionRequest';
import { resolveActionThenSteps, type ActionThenStep, type LocalActionEffects } from './actionSteps';
import { executeAction, executeLocalAction, type ActionEffects, type ActionOptions } from './executeAction';

const WRITE_ONLY_KEYS = ['body', 'resultAs', 'offline', 'offlineMessage', 'invalidates', 'appendTo'];

function textList(node: SchemaNode, field: string): string[] {
  const raw = member(node, field);
  if (raw === undefined) return [];
  if (!Array.isArray(raw) || !raw.every((entry) => typeof entry === 'string' && entry.trim() !== '')) {
    throw new Error(`nó 'action': '${field}' precisa ser uma LISTA de textos não vazios (recebido ${quoteJson(raw, 160)}).`);
  }
  return raw.map((entry: string) => entry.trim());
}

/** A local action needs steps and may not describe a write. */
export function assertLocalActionContract(node: SchemaNode, steps: readonly ActionThenStep[]): void {
  if (steps.length === 0) {
    throw new Error(
      `nó 'action' sem 'serviceId'/'method'/'endpoint' precisa de 'then' com ao menos um passo (node=${quoteJson(node, 160)}). Contrato da AÇÃO LOCAL: { type: 'action', then: [{ refetch: '<id da fonte>' }] } — um botão que não muta nada e não faz nada é um botão morto, e um botão morto num estado de erro é uma tela sem saída.`,
    );
  }
  const key = WRITE_ONLY_KEYS.find((name) => member(node, name) !== undefined);
  if (key) {
    throw new Error(
      `nó 'action' LOCAL (sem 'serviceId'/'method'/'endpoint') não aceita '${key}' (node=${quoteJson(node, 160)}). '${key}' descreve uma ESCRITA; sem endpoint não há escrita nenhuma para descrever. Declare 'serviceId'/'method'/'endpoint' ou remova '${key}'.`,
    );
  }
}

/** A mutation as validated at render: the request of each toggle state and how to run it. */
interface Mutation {
  client: SchemaServiceClient;
  requests: { active: ActionRequest; inactive: ActionRequest };
  toggled: boolean;
  options: Omit<ActionOptions, 'confirmMessage' | 'then' | 'online'>;
}

function localEffects(ctx: SchemaContext): LocalActionEffects {
  return {
    confirm: ctx.confirm,
    navigate: (path, mode) => void linkNavigation(ctx.navigation, path, mode),
    triggerRefetch,
    pushToast: (toast) => ctx.pushToast?.(toast),
  };
}

/** Whether a queued write still holds its control: until the queue state moves on from the one seen when it was queued and no longer lists it. */
function stillQueued(queued: { id: string; seen: SchemaOutboxState | undefined } | null, state: SchemaOutboxState | undefined): boolean {
  if (!queued) return false;
  return state === queued.seen || (state?.pendingIds ?? []).includes(queued.id);
}

interface ActionControlProps {
  node: SchemaNode;
  ctx: SchemaContext;
  confirmMessage: string | undefined;
  steps: ActionThenStep[];
  mutation: Mutation | null;
  renderChildren: SchemaRenderChildren;
  nodeKey: string;
  Button: SchemaPrimitive;
  Text: SchemaPrimitive | undefined;
}

function ActionControl({ node, ctx, confirmMessage, steps, mutation, renderChildren, nodeKey, Button, Text }: ActionControlProps): ReactNode {
  const [busy, setBusy] = useState(false);
  const [queued, setQueued] = useState<{ id: string; seen: SchemaOutboxState | undefined } | null>(null);
  const [optimistic, setOptimistic] = useState<boolean | null>(null);
  // A second press in the same frame, before the busy state is drawn, is refused here.
  const pressing = useRef(false);
  const outboxState = useRef(ctx.outboxState);
  outboxState.current = ctx.outboxState;

  const resolvedActive = mutation?.toggled ? resolveToggleActive(member(node, 'toggle'), ctx) : false;
  const active = optimistic ?? resolvedActive;
  const waiting = stillQueued(queued, ctx.outboxState);
  const pending = busy || waiting;

  useEffect(() => {
    if (queued && !waiting) setQueued(null);
  }, [queued, waiting]);
  useEffect(() => {
    if (optimistic !== null && optimistic === resolvedActive) setOptimistic(null);
  }, [optimistic, resolvedActive]);

  const effects = localEffects(ctx);
  // The press closes over this render's request and steps: a later render cannot change what it does.
  const press = () => {
    if (pending || pressing.current) return;
    pressing.current = true;
    const release = () => {
      pressing.current = false;
    };
    if (!mutation) {
      executeLocalAction({ confirmMessage, then: steps }, effects)
        .catch((error: unknown) => ctx.pushToast?.({ level: 'error', message: error instanceof Error ? error.message : String(error) }))
        .finally(release);
      return;
    }
    const before = active;
    if (mutation.toggled) setOptimistic(!before);
    const request = before ? mutation.requests.active : mutation.requests.inactive;
    const full: ActionEffects = {
      ...effects,
      client: mutation.client,
      offlineStore: ctx.offlineStore,
      onPendingChange: setBusy,
      ...(ctx.outbox ? { enqueue: (op) => ctx.outbox!.enqueue(op), newRequestId: () => ctx.outbox!.newRequestId() } : {}),
      ...(mutation.options.resultAs && ctx.publishResult ? { publishResult: ctx.publishResult } : {}),
    };
    executeAction(request, { ...mutation.options, confirmMessage, then: steps, online: ctx.online !== false }, full)
      .then((outcome) => {
        if (!outcome.ok) {
          if (mutation.toggled) setOptimistic(before);
        } else if (outcome.queued && outcome.clientRequestId) {
          setQueued({ id: outcome.clientRequestId, seen: outboxState.current });
        }
      })
      .catch((error: unknown) => {
        if (mutation.toggled) setOptimistic(before);
        ctx.pushToast?.({ level: 'error', message: error instanceof Error ? error.message : String(error) });
      })
      .finally(release);
  };

  const style = {
    ...nodeStyle(node, ctx),
    ...(active ? resolveStyle(member(node, 'activeStyle'), ctx) : undefined),
    ...(pending ? resolveStyle(member(node, 'pendingStyle'), ctx) : undefined),
  };
  const children = member(node, 'children');
  const label = resolveText(member(node, 'label'), ctx);
  return (
    <Button
      key={nodeKey}
      style={style}
      hoverStyle={resolveStyle(member(node, 'hoverStyle'), ctx)}
      pressedStyle={resolveStyle(member(node, 'pressedStyle'), ctx)}
      disabled={pending}
      aria-busy={pending ? true : undefined}
      onPress={press}
    >
      {Array.isArray(children) && children.length > 0
        ? renderChildren(children, `${nodeKey}-children`)
        : Text && label !== undefined
          ? <Text>{label}</Text>
          : label}
    </Button>
  );
}

/** `action`: a control that runs a declared mutation (optionally queued offline) or local steps. */
export const renderAction: SchemaNodeRenderer = (node, ctx, renderChildren, key) => {
  const confirmMessage = resolveText(member(node, 'confirm'), ctx) || undefined;
  const steps = resolveActionThenSteps(member(node, 'then'), ctx);
  const Button = requirePrimitive(ctx, 'action', 'Button');
  const control = (mutation: Mutation | null) => (
    <ActionControl
      key={key}
      node={node}
      ctx={ctx}
      confirmMessage={confirmMessage}
      steps={steps}
      mutation={mutation}
      renderChildren={renderChildren}
      nodeKey={key}
      Button={Button}
      Text={ctx.platform.Text}
    />
  );
  if (isLocalAction(node)) {
    assertLocalActionContract(node, steps);
    return control(null);
  }
  if (!ctx.services) {
    throw new Error(
      "nó 'action' sem 'ctx.services' — o host (shell) precisa injetar um resolvedor de cliente por serviço no SchemaContext ('SchemaContext.services', ver `types`); sem ele o nó não tem como mutar nada.",
    );
  }
  const toggle = member(node, 'toggle');
  const toggled = toggle !== undefined;
  const activeNow = toggled ? resolveToggleActive(toggle, ctx) : false;
  const now = buildActionRequest(node, ctx, activeNow);
  const other = toggled ? buildActionRequest(node, ctx, !activeNow) : now;
  const resultAs = resolveText(member(node, 'resultAs'), ctx) || undefined;
  if (resultAs && !ctx.publishResult) {
    throw new Error(
      `nó 'action' com 'resultAs: "${resultAs}"' sem 'ctx.publishResult' — o host (shell) precisa injetar o publicador de resultado no SchemaContext ('SchemaContext.publishResult', ver \`types\`); sem ele o resultado da mutação não tem onde ser publicado (fail-fast em vez de virar no-op silencioso).`,
    );
  }
  const offline = parseOfflineWritePolicy(member(node, 'offline'), member(node, 'offlineMessage'), 'action');
  const invalidates = offlineInvalidations(offlineCacheOwnerOf(ctx), textList(node, 'invalidates'));
  const appendTo = textList(node, 'appendTo');
  if (appendTo.length > 0 && offline?.mode !== 'queue') {
    throw new Error(
      `nó 'action' com 'appendTo' mas sem 'offline: "queue"' — 'appendTo' é o write-through de uma escrita ENFILEIRADA (inserir localmente o que ainda não chegou ao servidor). Uma escrita que vai direto à rede não tem nada a inserir: com rede, use 'then: [{ refetch: "<id>" }]'; sem rede, ela simplesmente falha.`,
    );
  }
  if (offline?.mode === 'queue') {
    if (!ctx.outbox) {
      throw new Error(
        `nó 'action' com 'offline: "queue"' sem 'ctx.outbox' — o host (shell) precisa injetar a fila durável de escrita no SchemaContext ('SchemaContext.outbox', capability 'outbox'). Sem ela a tela diria ao usuário que a escrita foi guardada sem nada ter sido guardado.`,
      );
    }
    for (const request of [now, other]) withClientRequestId(request.body, 'crq_validacao');
  }
  const requests = activeNow ? { active: now, inactive: other } : { active: other, inactive: now };
  return control({
    client: ctx.services(now.serviceId),
    requests,
    toggled,
    options: { resultAs, offline, invalidates, appendTo },
  });
};

