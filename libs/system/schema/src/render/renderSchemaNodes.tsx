import type { ReactNode } from 'react';
import { errorMessage } from '../diagnostics/errorMessage';
import { renderSchemaFailure } from '../diagnostics/renderSchemaFailure';
import type { SchemaContext, SchemaNode } from '../model/schemaTypes';
import { getSchemaNode, type SchemaRenderChildren } from '../nodeRegistry';
import { resolveHidden } from '../resolve/resolveHidden';
import { SchemaNodeBoundary } from './SchemaNodeBoundary';

/** A node's kind name as documents write it; a node that is not a record has none. */
function kindOf(node: unknown): string {
  if (typeof node !== 'object' || node === null || !Object.hasOwn(node, 'type')) return String(undefined);
  return String((node as { type: unknown }).type);
}

/** Builds one node of a known kind name; `renderChildren` draws lists in the same context. */
function renderNodeOfKind(node: SchemaNode, type: string, ctx: SchemaContext, key: string, renderChildren: SchemaRenderChildren): ReactNode {
  const renderer = getSchemaNode(type);
  if (!renderer) {
    return renderSchemaFailure(
      `nó "${type}" sem renderer registrado — registre via registerSchemaNode("${type}", ...) ou corrija o 'type' no layout JSON.`,
      ctx,
      key,
    );
  }
  try {
    return renderer(node, ctx, renderChildren, key);
  } catch (error) {
    return renderSchemaFailure(`nó "${type}" falhou: ${errorMessage(error)}`, ctx, key);
  }
}

/** Renders lists with the override context when given, else with `ctx`. */
function childrenRendererFor(ctx: SchemaContext): SchemaRenderChildren {
  return (nodes, keyPrefix, ctxOverride) => renderSchemaNodes(nodes, ctxOverride ?? ctx, keyPrefix);
}

/**
 * Builds one node with its kind's renderer. A kind without renderer and a renderer that throws
 * (kinds check their contract while building) cost only this node.
 */
export function renderSchemaNode(node: SchemaNode, ctx: SchemaContext, key: string): ReactNode {
  return renderNodeOfKind(node, kindOf(node), ctx, key, childrenRendererFor(ctx));
}

/**
 * Renders a node list. Each node is contained on its own: its failure leaves its siblings and
 * ancestors drawing. Documents are immutable values: a host that wants another screen passes a new
 * document object and never edits one in place, so what is read from a document object may be kept
 * for that object's life (see the library's README). A `hidden` predicate is evaluated outside that containment, so an invalid
 * predicate fails the node that renders the list.
 */
export function renderSchemaNodes(nodes: unknown, ctx: SchemaContext, keyPrefix: string): ReactNode[] | null {
  if (!Array.isArray(nodes) || nodes.length === 0) return null;
  // Every node of the list draws its own lists in this context: one renderer serves them all.
  const renderChildren = childrenRendererFor(ctx);
  const elements = new Array<ReactNode>(nodes.length);
  for (let index = 0; index < nodes.length; index += 1) {
    const raw: unknown = nodes[index];
    const key = `${keyPrefix}-${index}`;
    const node = (typeof raw === 'object' && raw !== null ? raw : {}) as SchemaNode;
    const hidden = Object.hasOwn(node, 'hidden') ? node.hidden : undefined;
    if (hidden !== null && hidden !== undefined && resolveHidden(hidden, ctx)) {
      elements[index] = null;
      continue;
    }
    const type = kindOf(raw);
    elements[index] = (
      <SchemaNodeBoundary key={key} node={node} type={type} ctx={ctx} nodeKey={key} renderFallback={renderSchemaNodes}>
        {renderNodeOfKind(node, type, ctx, key, renderChildren)}
      </SchemaNodeBoundary>
    );
  }
  return elements;
}
