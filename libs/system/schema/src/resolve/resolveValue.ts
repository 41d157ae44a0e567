import type { SchemaContext } from '../model/schemaTypes';
import { EMBEDDED_REFERENCE, INTERPOLATION, isReferenceRoot, rootValue, WHOLE_REFERENCE, type ReferenceRoot } from './references';
import { walkPath } from './walkPath';

/** The value a root and an optional path address. */
function referencedValue(root: ReferenceRoot, path: string | undefined, ctx: SchemaContext): unknown {
  const value = rootValue(root, ctx);
  return path === undefined ? value : walkPath(value, path);
}

/** `${data.user}` reads a root; `${nome}` (first segment not a root) reads the host's form values. */
function interpolatedValue(expression: string, ctx: SchemaContext): unknown {
  const dot = expression.indexOf('.');
  if (dot > 0) {
    const head = expression.slice(0, dot);
    if (isReferenceRoot(head)) return walkPath(rootValue(head, ctx), expression.slice(dot + 1));
  }
  return walkPath(ctx.bindings?.values, expression);
}

// The same pattern without the global flag: `test` then keeps no position between calls.
const ANY_EMBEDDED_REFERENCE = new RegExp(EMBEDDED_REFERENCE.source);

function textOf(value: unknown): string {
  return String(value);
}

/**
 * Resolves one value of a document. Non-strings pass through unchanged (objects are not resolved
 * deeply); a whole reference keeps its value's own type; interpolations and embedded references
 * are spliced into the text.
 */
export function resolveValue(value: unknown, ctx: SchemaContext): unknown {
  // Most texts of a document are plain: they pay one search and nothing else.
  if (typeof value !== 'string' || !value.includes('$')) return value;
  if (value.startsWith('$')) {
    const whole = WHOLE_REFERENCE.exec(value);
    if (whole) return referencedValue(whole[1] as ReferenceRoot, whole[2], ctx);
  }
  if (value.includes('${')) {
    // Interpolation wins: embedded references in the same text stay as written.
    return value.replace(INTERPOLATION, (_match, expression: string) => {
      const resolved = interpolatedValue(expression.trim(), ctx);
      return resolved === null || resolved === undefined ? '' : textOf(resolved);
    });
  }
  return value.replace(EMBEDDED_REFERENCE, (match, root: ReferenceRoot, path: string) => {
    const resolved = referencedValue(root, path, ctx);
    // An absent value leaves the reference visible, so that `hasUnresolvedRef` can refuse it.
    return resolved === null || resolved === undefined ? match : textOf(resolved);
  });
}

/** True when a text still holds an embedded reference (what resolution leaves when the root is absent). */
export function hasUnresolvedRef(value: unknown): boolean {
  return typeof value === 'string' && ANY_EMBEDDED_REFERENCE.test(value);
}
