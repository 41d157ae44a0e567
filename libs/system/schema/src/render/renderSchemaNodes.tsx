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

/**
 * Builds one node with its kind's renderer. A kind without renderer and a renderer that throws
 * (kinds check their contract while building) cost only this node.
 */
export function renderSchemaNode(node: SchemaNode, ctx: SchemaContext, key: string): ReactNode {
  const type = kindOf(node);
  const renderer = getSchemaNode(type);
  if (!renderer) {
    return renderSchemaFailure(
      `nó "${type}" sem renderer registrado — registre via registerSchemaNode("${type}", ...) ou corrija o 'type' no layout JSON.`,
      ctx,
      key,
    );
  }
  const renderChildren: SchemaRenderChildren = (nodes, keyPrefix, ctxOverride) => renderSchemaNodes(nodes, ctxOverride ?? ctx, keyPrefix);
  try {
    return renderer(node, ctx, renderChildren, key);
  } catch (error) {
    return renderSchemaFailure(`nó "${type}" falhou: ${errorMessage(error)}`, ctx, key);
  }
}

/**
 * Renders a node list. Each node is contained on its own: its failure leaves its siblings and
 * ancestors drawing. A `hidden` predicate is evaluated outside that containment, so an invalid
 * predicate fails the node that renders the list.
 */
export function renderSchemaNodes(nodes: unknown, ctx: SchemaContext, keyPrefix: string): ReactNode[] | null {
  if (!Array.isArray(nodes) || nodes.length === 0) return null;
  return nodes.map((raw: unknown, index) => {
    const key = `${keyPrefix}-${index}`;
    const node = (typeof raw === 'object' && raw !== null ? raw : {}) as SchemaNode;
    const hidden = Object.hasOwn(node, 'hidden') ? node.hidden : undefined;
    if (hidden !== null && hidden !== undefined && resolveHidden(hidden, ctx)) return null;
    return (
      <SchemaNodeBoundary key={key} node={node} type={kindOf(raw)} ctx={ctx} nodeKey={key} renderFallback={renderSchemaNodes}>
        {renderSchemaNode(node, ctx, key)}
      </SchemaNodeBoundary>
    );
  });
}
