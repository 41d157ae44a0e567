import { isValidElement, type ReactNode } from 'react';
import { errorMessage } from '../diagnostics/errorMessage';
import { renderSchemaFailure } from '../diagnostics/renderSchemaFailure';
import type { SchemaContext, SchemaNode, SchemaPlatform } from '../model/schemaTypes';
import { getSchemaNode, type SchemaRenderChildren } from '../nodeRegistry';
import { resolveHidden } from '../resolve/resolveHidden';
import { preparedList, preparedNode, type PreparedNode } from './preparedNode';
import { SchemaNodeBoundary } from './SchemaNodeBoundary';

/** Set by `renderNodeOfKind` when the node failed (and its failure was reported). */
interface BuildOutcome {
  failed: boolean;
}

/** Builds one node of a known kind name; `renderChildren` draws lists in the same context. */
function renderNodeOfKind(node: SchemaNode, type: string, ctx: SchemaContext, key: string, renderChildren: SchemaRenderChildren, outcome?: BuildOutcome): ReactNode {
  const renderer = getSchemaNode(type);
  if (!renderer) {
    if (outcome) outcome.failed = true;
    return renderSchemaFailure(
      `nó "${type}" sem renderer registrado — registre via registerSchemaNode("${type}", ...) ou corrija o 'type' no layout JSON.`,
      ctx,
      key,
    );
  }
  try {
    return renderer(node, ctx, renderChildren, key);
  } catch (error) {
    if (outcome) outcome.failed = true;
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
 * The lists a node draws while its renderer runs, when the node sits under a list boundary that has
 * not switched: a failure in them reaches that boundary, so they need none of their own (a
 * boundary is a component on every row of a long screen). `active` is on only while the renderer
 * runs; `used` says whether it drew a list that way. One per list, reset for each node.
 */
interface BareLists extends BuildOutcome {
  primitives: ReadonlySet<unknown>;
  render: SchemaRenderChildren;
  /** Whether the node last built is left to the list boundary. */
  contained: boolean;
  active: boolean;
  used: boolean;
}

/** The list renderer of `lists`: bare while its node's renderer runs, on its own after. */
function bareListRenderer(lists: BareLists, ctx: SchemaContext): SchemaRenderChildren {
  return (nodes, keyPrefix, ctxOverride) => {
    const listCtx = ctxOverride ?? ctx;
    // Called later (from a kind's own component), the list is on its own again.
    if (!lists.active) return renderContainedList(nodes, listCtx, keyPrefix);
    if (!Array.isArray(nodes) || nodes.length === 0) return null;
    lists.used = true;
    return buildList(nodes, listCtx, keyPrefix, lists.primitives)[0];
  };
}

function bareListsFor(ctx: SchemaContext, primitives: ReadonlySet<unknown>): BareLists {
  const lists: BareLists = { primitives, render: childrenRendererFor(ctx), active: false, used: false, failed: false, contained: false };
  // Made by a call, not written in the literal: a function made inline gets its name set at each
  // creation by some build tools, which costs more than the whole list.
  lists.render = bareListRenderer(lists, ctx);
  return lists;
}

/**
 * Builds a node of a list whose primitive-drawn nodes are left to a list boundary. The node draws
 * its lists without boundaries of their own; when it turns out to draw a kind's own component
 * rather than a primitive, that component would answer for its children's failures, so the node
 * is built again with a boundary on each of its lists.
 */
function buildUnderListBoundary(entry: PreparedNode, ctx: SchemaContext, key: string, lists: BareLists): ReactNode {
  lists.active = true;
  lists.used = false;
  lists.failed = false;
  let element: ReactNode;
  try {
    element = renderNodeOfKind(entry.node, entry.type, ctx, key, lists.render, lists);
  } finally {
    lists.active = false;
  }
  lists.contained = listContained(element, key, lists.primitives);
  // A failed node was reported once already: its marker stands.
  if (!lists.contained && lists.used && !lists.failed) return renderNodeOfKind(entry.node, entry.type, ctx, key, childrenRendererFor(ctx));
  return element;
}

/**
 * Builds a list's elements. With `primitives`, nodes that draw a primitive are left to the list's
 * boundary, or to the one the list sits under (the returned flag says whether any was); without,
 * every node gets its own.
 */
function buildList(nodes: unknown[], ctx: SchemaContext, keyPrefix: string, primitives: ReadonlySet<unknown> | undefined): [ReactNode[], boolean] {
  // Every node of the list draws its own lists in this context: one renderer serves them all.
  const lists = primitives === undefined ? undefined : bareListsFor(ctx, primitives);
  const renderChildren = childrenRendererFor(ctx);
  const { entries, keys } = preparedList(nodes, keyPrefix);
  const elements = new Array<ReactNode>(entries.length);
  let leftToList = false;
  for (let index = 0; index < entries.length; index += 1) {
    const entry = entries[index];
    const key = keys[index];
    if (entry.hidden !== undefined && resolveHidden(entry.hidden, ctx)) {
      elements[index] = null;
      continue;
    }
    const element = lists === undefined ? renderNodeOfKind(entry.node, entry.type, ctx, key, renderChildren) : buildUnderListBoundary(entry, ctx, key, lists);
    if (lists?.contained === true) {
      elements[index] = element;
      leftToList = true;
    } else {
      elements[index] = (
        <SchemaNodeBoundary key={key} node={entry.node} type={entry.type} nodes={undefined} ctx={ctx} nodeKey={key} renderFallback={renderSchemaNodes}>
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
 * boundary once its list, or the list boundary it sits under, caught a first failure: see
 * SchemaNodeBoundary). Documents are immutable values: each list and node object is read once for
 * its life (`preparedList`), so a host that wants another screen passes a new document object. A
 * `hidden` predicate is evaluated outside that containment, so an invalid predicate fails the node
 * that renders the list.
 */
export function renderSchemaNodes(nodes: unknown, ctx: SchemaContext, keyPrefix: string): ReactNode[] | null {
  if (!Array.isArray(nodes) || nodes.length === 0) return null;
  return buildList(nodes, ctx, keyPrefix, undefined)[0];
}
