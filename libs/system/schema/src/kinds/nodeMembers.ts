import { readOwnMember } from '@mfe/interface';
import type { SchemaContext, SchemaNode, SchemaPrimitive, SchemaStyle } from '../model/schemaTypes';
import { resolveStyleInto } from '../resolve/derivedResolvers';
import { resolvedOnceWhenLiteral } from '../resolve/resolvedOnceWhenLiteral';

/** A key of the node as the document wrote it (own members only). */
export function member(node: SchemaNode, key: string): unknown {
  return readOwnMember(node, key);
}

// A style without references is one frozen object for every render of its node: nobody edits it.
const sharedStyle = resolvedOnceWhenLiteral((style, ctx) => Object.freeze(resolveStyleInto(style, ctx, {})));

/** The node's `style`, resolved (once for a style without references: see `resolvedOnceWhenLiteral`). */
export function nodeStyle(node: SchemaNode, ctx: SchemaContext): SchemaStyle | undefined {
  const style = member(node, 'style');
  if (typeof style !== 'object' || style === null || Array.isArray(style)) return undefined;
  return sharedStyle(style, ctx);
}

/** The kind's `defaults` (a fresh record, filled and returned) with the node's resolved `style` over them. */
export function nodeStyleOver(defaults: SchemaStyle, node: SchemaNode, ctx: SchemaContext): SchemaStyle {
  return resolveStyleInto(member(node, 'style'), ctx, defaults);
}

/** A primitive the kind cannot draw without; its absence is a contract error of the host. */
export function requirePrimitive(ctx: SchemaContext, kind: string, name: string): SchemaPrimitive {
  const primitive = ctx.platform?.[name];
  if (!primitive) throw new Error(`nó '${kind}' exige a primitiva '${name}' em ctx.platform (injetada pelo shell via usePlatform).`);
  return primitive;
}
