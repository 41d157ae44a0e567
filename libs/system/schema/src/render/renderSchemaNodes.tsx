import { isValidElement, type ReactNode } from 'react';
import { errorMessage } from '../diagnostics/errorMessage';
import { renderSchemaFailure } from '../diagnostics/renderSchemaFailure';
import type { SchemaContext, SchemaNode, SchemaPlatform } from '../model/schemaTypes';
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

const primitiveSets = new WeakMap<SchemaPlatform, ReadonlySet<unknown>>();

/** The platform's primitive components, gathered once per platform record. */
function primitivesOf(platform: SchemaPlatform | undefined): ReadonlySet<unknown> {
  if (!platform) return new Set();
  let primitives = primitiveSets.get(platform);
  if (primitives === undefined) {
    primitives = new Set(Object.values(platform));
    primitiveSets.set(platform, primitives);
  }
  return primitives;
}

/**
 * Whether a built node may leave its containment to its list's boundary: it draws nothing, or one
 * primitive under the node's key. A kind's own component (stateful: it may fail on a later update
 * of its own) keeps a boundary of its own, so that its failure never remounts its siblings.
 */
function listContained(element: ReactNode, key: string, primitives: ReadonlySet<unknown>): boolean {
  if (element === null || element === undefined || typeof element === 'boolean') return true;
  return isValidElement(element) && element.key === key && primitives.has(element.type);
}

/** Renders lists with the override context when given, else with `ctx`, each under one boundary. */
function childrenRendererFor(ctx: SchemaContext): SchemaRenderChildren {
  return (nodes, keyPrefix, ctxOverride) => renderContainedList(nodes, ctxOverride ?? ctx, keyPrefix);
}

/**
 * Builds a list's elements. With `primitives`, nodes that draw a primitive are left to the list's
 * boundary (the returned flag says whether any was); without, every node gets its own.
 */
function buildList(nodes: unknown[], ctx: SchemaContext, keyPrefix: string, primitives: ReadonlySet<unknown> | undefined): [ReactNode[], boolean] {
  // Every node of the list draws its own lists in this context: one renderer serves them all.
  const renderChildren = childrenRendererFor(ctx);
  const { entries, keys } = preparedList(nodes, keyPrefix);
  const elements = new Array<ReactNode>(entries.length);
  let leftToList = false;
  for (let index = 0; index < entries.length; index += 1) {
    const { node, type, hidden } = entries[index];
    const key = keys[index];
    if (hidden !== undefined && resolveHidden(hidden, ctx)) {
      elements[index] = null;
      continue;
    }
    const element = renderNodeOfKind(node, type, ctx, key, renderChildren);
    if (primitives !== undefined && listContained(element, key, primitives)) {
      elements[index] = element;
      leftToList = true;
    } else {
      elements[index] = (
        <SchemaNodeBoundary key={key} node={node} type={type} nodes={undefined} ctx={ctx} nodeKey={key} renderFallback={renderSchemaNodes}>
          {element}
        </SchemaNodeBoundary>
      );
    }
  }
  return [elements, leftToList];
}

/** A list drawn inside a node: one boundary for its primitive-drawn nodes (see SchemaNodeBoundary). */
function renderContainedList(nodes: unknown, ctx: SchemaContext, keyPrefix: string): ReactNode {
  if (!Array.isArray(nodes) || nodes.length === 0) return null;
  const [elements, leftToList] = buildList(nodes, ctx, keyPrefix, primitivesOf(ctx.platform));
  if (!leftToList) return elements;
  return (
    <SchemaNodeBoundary key={keyPrefix} node={undefined} type={undefined} nodes={nodes} ctx={ctx} nodeKey={keyPrefix} renderFallback={renderSchemaNodes}>
      {elements}
    </SchemaNodeBoundary>
  );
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
 * ancestors drawing (in the lists drawn inside nodes, a node that draws a primitive gets its own
 * boundary once its list caught a first failure: see SchemaNodeBoundary). Documents are immutable values: each list and node object is read once for
 * its life (`preparedList`), so a host that wants another screen passes a new document object. A
 * `hidden` predicate is evaluated outside that containment, so an invalid predicate fails the node
 * that renders the list.
 */
export function renderSchemaNodes(nodes: unknown, ctx: SchemaContext, keyPrefix: string): ReactNode[] | null {
  if (!Array.isArray(nodes) || nodes.length === 0) return null;
  return buildList(nodes, ctx, keyPrefix, undefined)[0];
}
