import { isPlainObject } from '@mfe/interface';
import { quoteJson } from '../../diagnostics/quoteJson';
import type { SchemaContext, SchemaNode } from '../../model/schemaTypes';
import { resolveBool } from '../../resolve/derivedResolvers';
import { resolveEndpoint } from '../../resolve/resolveEndpoint';
import { hasUnresolvedRef, resolveValue } from '../../resolve/resolveValue';
import { member } from '../nodeMembers';

export type ActionMethod = 'POST' | 'PATCH' | 'PUT' | 'DELETE';
const METHODS: ReadonlySet<string> = new Set(['POST', 'PATCH', 'PUT', 'DELETE']);

/** One mutation as the node declares it, resolved for the moment it was built. */
export interface ActionRequest {
  serviceId: string;
  method: ActionMethod;
  endpoint: string;
  body?: Record<string, unknown> | unknown[];
}

/** A node that names no service, method, endpoint or toggle runs only its follow-up steps. */
export function isLocalAction(node: SchemaNode): boolean {
  return ['serviceId', 'method', 'endpoint', 'toggle'].every((key) => member(node, key) === undefined);
}

/** Whether a two-state action is in its "true" state now. */
export function resolveToggleActive(toggle: unknown, ctx: SchemaContext): boolean {
  return resolveBool(isPlainObject(toggle) ? toggle.stateKey : undefined, ctx, false);
}

function resolveBody(raw: unknown, node: SchemaNode, ctx: SchemaContext): Record<string, unknown> | unknown[] | undefined {
  if (raw === undefined) return undefined;
  let body: unknown;
  if (Array.isArray(raw)) body = raw.map((element) => resolveValue(element, ctx));
  else if (isPlainObject(raw)) body = Object.fromEntries(Object.entries(raw).map(([key, value]) => [key, resolveValue(value, ctx)]));
  else body = resolveValue(raw, ctx);
  if (!Array.isArray(body) && !isPlainObject(body)) {
    throw new Error(
      `nó 'action' com 'body' resolvido para um valor não-objeto/array (node=${quoteJson(node, 160)}). Contrato: 'body' é um objeto (com interpolação por chave) ou array.`,
    );
  }
  const entries: Array<[string, unknown]> = Array.isArray(body) ? body.map((value, index) => [String(index), value]) : Object.entries(body);
  for (const [key, value] of entries) {
    if (hasUnresolvedRef(value)) {
      throw new Error(
        `nó 'action' com 'body.${key}' contendo referência '$' não resolvida — o host não injetou a raiz usada (valor=${JSON.stringify(value)}). Mutação abortada: nunca sai com placeholder cru no payload.`,
      );
    }
  }
  return body;
}

/**
 * The request of a mutation for a toggle state (the node itself without toggle). Values spliced
 * into the endpoint are percent-encoded; an endpoint or body still holding a reference is refused,
 * so a raw placeholder never leaves the station.
 */
export function buildActionRequest(node: SchemaNode, ctx: SchemaContext, toggleActiveNow: boolean): ActionRequest {
  const serviceId = resolveValue(member(node, 'serviceId'), ctx);
  if (typeof serviceId !== 'string' || serviceId === '') {
    throw new Error(
      `nó 'action' requer 'serviceId' (node=${quoteJson(node, 160)}). Contrato: { type: 'action', serviceId: '<id-do-servico>', method, endpoint, ... }.`,
    );
  }
  const toggle = member(node, 'toggle');
  let source: Record<string, unknown> = node;
  if (toggle !== undefined) {
    if (!isPlainObject(toggle) || toggle.stateKey === undefined) {
      throw new Error(
        `nó 'action' com 'toggle' requer 'stateKey' (node=${quoteJson(node, 160)}). Contrato: toggle: { stateKey: '$item.likedByMe', onTrue: {...}, onFalse: {...} }.`,
      );
    }
    const branch = toggleActiveNow ? toggle.onTrue : toggle.onFalse;
    source = isPlainObject(branch) ? branch : {};
  }
  const rawMethod = resolveValue(Object.hasOwn(source, 'method') ? source.method : undefined, ctx);
  const method = typeof rawMethod === 'string' ? rawMethod.toUpperCase() : '';
  if (!METHODS.has(method)) {
    throw new Error(
      `nó 'action' com 'method' inválido/ausente (${JSON.stringify(rawMethod) ?? 'undefined'}). Métodos aceitos: POST, PATCH, PUT, DELETE — data-source é quem lê (GET).`,
    );
  }
  const own = (key: string) => (toggle !== undefined && Object.hasOwn(source, key) ? source[key] : member(node, key));
  const endpoint = resolveEndpoint(own('endpoint'), ctx);
  if (!endpoint) {
    throw new Error(`nó 'action' requer 'endpoint' resolvível (node=${quoteJson(node, 160)}). Contrato: { type: 'action', endpoint: '/<rota>/$item.id' }.`);
  }
  if (hasUnresolvedRef(endpoint)) {
    throw new Error(
      `nó 'action' com 'endpoint' contendo referência '$' não resolvida — o host não injetou a raiz usada (endpoint=${JSON.stringify(endpoint)}). Mutação abortada: nunca sai com placeholder cru na URL.`,
    );
  }
  const body = resolveBody(own('body'), node, ctx);
  return { serviceId, method: method as ActionMethod, endpoint, ...(body === undefined ? {} : { body }) };
}
