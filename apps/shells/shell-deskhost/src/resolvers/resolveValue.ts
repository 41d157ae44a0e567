import { isPlainObject, readOwnMember, writeOwnMember } from '@mfe/interface';
import { getByPath } from './jsonReaders';
import { EMBEDDED_REFERENCE, parseWholeReference, SCOPE_ROOTS, type ReferenceRoot } from './referenceSyntax';
import type { ResolverContext } from './resolverContext';
import { textForm } from './textForm';

/** Roots that read as an empty object when the context lacks them. */
const EMPTY_WHEN_ABSENT: ReadonlySet<string> = new Set(['ds', 'dataMeta', 'result', 'app', 'event', 'outbox']);
const EMPTY: Readonly<Record<string, unknown>> = Object.freeze({});

function rootValue(context: ResolverContext, root: ReferenceRoot): unknown {
  if (root === 'params') return context.route?.params;
  if (root === 'query') return context.route?.query;
  const value = readOwnMember(context, root);
  return value === undefined && EMPTY_WHEN_ABSENT.has(root) ? EMPTY : value;
}

function referenceValue(context: ResolverContext, root: ReferenceRoot, path: string): unknown {
  return getByPath(rootValue(context, root), path);
}

function resolveString(text: string, context: ResolverContext, hostOnly: boolean): unknown {
  if (!text.includes('$')) return text;
  if (text.startsWith('$')) {
    const whole = parseWholeReference(text);
    if (whole) {
      if (hostOnly && SCOPE_ROOTS.has(whole.root)) return text;
      return referenceValue(context, whole.root, whole.path);
    }
  }
  return text.replace(EMBEDDED_REFERENCE, (written, root: ReferenceRoot, path: string) => {
    if (hostOnly && SCOPE_ROOTS.has(root)) return written;
    const value = referenceValue(context, root, path);
    return value === undefined || value === null ? written : textForm(value);
  });
}

function resolveWith(value: unknown, context: ResolverContext, hostOnly: boolean): unknown {
  if (typeof value === 'string') return resolveString(value, context, hostOnly);
  if (Array.isArray(value)) return value.map((element) => resolveWith(element, context, hostOnly));
  if (isPlainObject(value)) {
    const rebuilt: Record<string, unknown> = {};
    for (const [key, member] of Object.entries(value)) {
      const resolved = resolveWith(member, context, hostOnly);
      // A whole reference to a missing value removes the member.
      if (resolved !== undefined) writeOwnMember(rebuilt, key, resolved);
    }
    return rebuilt;
  }
  return value;
}

/**
 * The value with every "$" reference resolved against the context: a whole reference keeps the
 * referenced value's type, embedded references are replaced by their text (a missing one stays
 * as written), lists and plain objects are rebuilt to any depth.
 *
 * @example
 * resolveValue({ border: '1px solid $theme.colors.border', count: '$data.items.length' }, context);
 */
export function resolveValue(value: unknown, context: ResolverContext): unknown {
  return resolveWith(value, context, false);
}

/**
 * Like `resolveValue`, but references to scope roots (`$item`, `$data`, `$event`, …) stay as
 * text: for values the shell hands to a micro-frontend, which resolves its own scopes.
 */
export function resolveHostValue(value: unknown, context: ResolverContext): unknown {
  return resolveWith(value, context, true);
}

/** The resolved value when it is a string, else undefined. */
export function resolveText(value: unknown, context: ResolverContext): string | undefined {
  const resolved = resolveValue(value, context);
  return typeof resolved === 'string' ? resolved : undefined;
}

/** A finite number from a resolved number or numeric text, else undefined. */
export function resolveNumber(value: unknown, context: ResolverContext): number | undefined {
  const resolved = resolveValue(value, context);
  if (typeof resolved === 'number') return Number.isFinite(resolved) ? resolved : undefined;
  if (typeof resolved !== 'string' || resolved.trim() === '') return undefined;
  const parsed = Number(resolved);
  return Number.isFinite(parsed) ? parsed : undefined;
}

/** The plain objects of a list, nested lists flattened one level (their plain objects only); else []. */
export function resolveNodeList(value: unknown): Record<string, unknown>[] {
  if (!Array.isArray(value)) return [];
  const nodes: Record<string, unknown>[] = [];
  for (const entry of value) {
    if (Array.isArray(entry)) {
      for (const inner of entry) if (isPlainObject(inner)) nodes.push(inner);
    } else if (isPlainObject(entry)) {
      nodes.push(entry);
    }
  }
  return nodes;
}

/**
 * A node's children: a reference is resolved first, then the list is read with `resolveNodeList`.
 * The nodes themselves are not resolved here; each resolves itself later with its own context, so
 * "$item" references inside a collection's item template survive until the item exists.
 */
export function resolveChildNodes(value: unknown, context: ResolverContext): Record<string, unknown>[] {
  return resolveNodeList(typeof value === 'string' ? resolveValue(value, context) : value);
}
