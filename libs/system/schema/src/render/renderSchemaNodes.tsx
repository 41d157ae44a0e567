import type { ReactNode } from 'react';
import { errorMessage } from '../diagnostics/errorMessage';
import { renderSchemaFailure } from '../diagnostics/renderSchemaFailure';
import type { SchemaContext, SchemaNode } from '../model/schemaTypes';
import { getSchemaNode, type SchemaRenderChildren } from '../nodeRegistry';
import { resolveHidden } from '../resolve/resolveHidden';
import { preparedList, preparedNode } from './preparedNode';
import { SchemaNodeBoundary } from './SchemaNodeBoundary';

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
  return renderNodeOfKind(node, preparedNode(node).type, ctx, key, childrenRendererFor(ctx));
}

/**
 * Renders a node list. Each node is contained on its own: its failure leaves its siblings and
 * ancestors drawing. Documents are immutable values: each list and node object is read once for
 * its life (`preparedList`), so a host that wants another screen passes a new document object. A
 * `hidden` predicate is evaluated outside that containment, so an invalid predicate fails the node
 * that renders the list.
 */
export function renderSchemaNodes(nodes: unknown, ctx: SchemaContext, keyPrefix: string): ReactNode[] | null {
  if (!Array.isArray(nodes) || nodes.length === 0) return null;
  // Every node of the list draws its own lists in this context: one renderer serves them all.
  const renderChildren = childrenRendererFor(ctx);
  const { entries, keys } = preparedList(nodes, keyPrefix);
  const elements = new Array<ReactNode>(entries.length);
  for (let index = 0; index < entries.length; index += 1) {
    const { node, type, hidden } = entries[index];
    const key = keys[index];
    if (hidden !== undefined && resolveHidden(hidden, ctx)) {
      elements[index] = null;
      continue;
    }
    elements[index] = (
      <SchemaNodeBoundary key={key} node={node} type={type} ctx={ctx} nodeKey={key} renderFallback={renderSchemaNodes}>
        {renderNodeOfKind(node, type, ctx, key, renderChildren)}
      </SchemaNodeBoundary>
    );
  }
  return elements;
}
