import { createKeyedRegistry } from '@mfe/interface/keyed-registry';
import type { ReactNode } from 'react';
import type { SchemaContext, SchemaNode } from './model/schemaTypes';

/** Owner of the library's own kinds and of kinds registered directly by the embedding code. */
export const HOST_NODE_OWNER = 'host';

/** Renders a node list with the given context (or the caller's context without an override). */
export type SchemaRenderChildren = (nodes: unknown, keyPrefix: string, ctxOverride?: SchemaContext) => ReactNode;

/** A node kind's renderer: (node, ctx, renderChildren, key) → element or nothing. */
export type SchemaNodeRenderer = (node: SchemaNode, ctx: SchemaContext, renderChildren: SchemaRenderChildren, key: string) => ReactNode;

interface NodeRegistration {
  renderer: SchemaNodeRenderer;
  owner: string;
}

// One table for the page: capability modules register into it while they load, and the
// renderer reads it on every draw. A later registration of a kind replaces it silently (the
// precedence between capabilities and the host is decided before, in createCapabilityRegistration)
// and keeps the kind's first position for listSchemaNodeTypes.
const nodes = createKeyedRegistry<NodeRegistration>('replace');

/** Registers (or replaces) the renderer of a node kind, remembering who owns it. */
export function registerSchemaNode(type: string, renderer: SchemaNodeRenderer, owner: string = HOST_NODE_OWNER): void {
  nodes.register(type, { renderer, owner });
}

export function getSchemaNode(type: string): SchemaNodeRenderer | undefined {
  return nodes.get(type)?.renderer;
}

export function getSchemaNodeOwner(type: string): string | undefined {
  return nodes.get(type)?.owner;
}

/** The registered kinds, in registration order. */
export function listSchemaNodeTypes(): string[] {
  return nodes.keys();
}
