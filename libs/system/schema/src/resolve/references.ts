import type { SchemaContext } from '../model/schemaTypes';

/** The roots a reference may address, in the order of the matching patterns' alternation. */
export const REFERENCE_ROOTS = [
  'theme',
  'data',
  'geo',
  'track',
  'ds',
  'dataMeta',
  'item',
  'parent',
  'params',
  'query',
  'auth',
  'result',
  'app',
  'outbox',
  'event',
] as const;

export type ReferenceRoot = (typeof REFERENCE_ROOTS)[number];

const ROOTS = REFERENCE_ROOTS.join('|');
const SEGMENT = '-?[A-Za-z0-9_]+(?:-[A-Za-z0-9_]+)*';
const PATH = `${SEGMENT}(?:\\.${SEGMENT})*`;

/** A whole reference: the string is one reference and nothing else. */
export const WHOLE_REFERENCE = new RegExp(`^\\$(${ROOTS})(?:\\.(${PATH}))?$`);
/** References inside a longer text; a path is required. */
export const EMBEDDED_REFERENCE = new RegExp(`\\$(${ROOTS})\\.(${PATH})`, 'g');
/** `${expr}` interpolations. */
export const INTERPOLATION = /\$\{([^}]*)\}/g;

const ROOT_NAMES: ReadonlySet<string> = new Set(REFERENCE_ROOTS);

export function isReferenceRoot(name: string): name is ReferenceRoot {
  return ROOT_NAMES.has(name);
}

const EMPTY: Readonly<Record<string, never>> = Object.freeze({});

/** What a root reads from the context, with the documented value when the context has none. */
export function rootValue(root: ReferenceRoot, ctx: SchemaContext): unknown {
  const bindings = ctx.bindings ?? {};
  switch (root) {
    case 'theme':
      return ctx.theme;
    case 'data':
      return bindings.data ?? EMPTY;
    case 'geo':
      return bindings.geo ?? EMPTY;
    case 'track':
      return bindings.track ?? EMPTY;
    case 'ds':
      return bindings.ds ?? EMPTY;
    case 'dataMeta':
      return bindings.dataMeta ?? EMPTY;
    case 'item':
      return ctx.item;
    case 'parent':
      return ctx.parent;
    case 'params':
      return ctx.location?.params;
    case 'query':
      return ctx.location?.query ?? EMPTY;
    case 'auth':
      return ctx.auth;
    case 'result':
      return ctx.result ?? EMPTY;
    case 'app':
      return ctx.app ?? EMPTY;
    case 'outbox':
      return ctx.outboxState ?? EMPTY;
    case 'event':
      return ctx.event ?? EMPTY;
  }
}
