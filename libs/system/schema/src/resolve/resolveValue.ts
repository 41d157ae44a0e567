import type { SchemaContext } from '../model/schemaTypes';
import { compiledText, type CompiledText, type ReferenceTarget } from './compiledReferences';
import { walkSegments } from './pathSegments';
import { EMBEDDED_REFERENCE, rootValue } from './references';

/** The value a reference target addresses; without a root, a path into the host's form values. */
export function targetValue({ root, path }: ReferenceTarget, ctx: SchemaContext): unknown {
  const value = root === undefined ? ctx.bindings?.values : rootValue(root, ctx);
  return path === undefined ? value : walkSegments(value, path);
}

// The same pattern without the global flag: `test` then keeps no position between calls.
const ANY_EMBEDDED_REFERENCE = new RegExp(EMBEDDED_REFERENCE.source);

/**
 * Resolves one value of a document. Non-strings pass through unchanged (objects are not resolved
 * deeply); a whole reference keeps its value's own type; interpolations and embedded references
 * are spliced into the text.
 */
export function resolveValue(value: unknown, ctx: SchemaContext): unknown {
  // Most texts of a document are plain: they pay one search and nothing else.
  if (typeof value !== 'string' || !value.includes('$')) return value;
  return resolveCompiledText(value, compiledText(value), ctx);
}

/** A document text that holds a "$", resolved from its compiled form. */
export function resolveCompiledText(value: string, compiled: CompiledText, ctx: SchemaContext): unknown {
  switch (compiled.kind) {
    case 'plain':
      return value;
    case 'whole':
      return targetValue(compiled.target, ctx);
    case 'interpolation': {
      const { literals, targets } = compiled;
      let text = literals[0];
      for (let i = 0; i < targets.length; i += 1) {
        const resolved = targetValue(targets[i], ctx);
        text += (resolved === null || resolved === undefined ? '' : String(resolved)) + literals[i + 1];
      }
      return text;
    }
    case 'embedded': {
      const { literals, references } = compiled;
      let text = literals[0];
      for (let i = 0; i < references.length; i += 1) {
        const resolved = targetValue(references[i], ctx);
        // An absent value leaves the reference visible, so that `hasUnresolvedRef` can refuse it.
        text += (resolved === null || resolved === undefined ? references[i].text : String(resolved)) + literals[i + 1];
      }
      return text;
    }
  }
}

/** True when a text still holds an embedded reference (what resolution leaves when the root is absent). */
export function hasUnresolvedRef(value: unknown): boolean {
  return typeof value === 'string' && ANY_EMBEDDED_REFERENCE.test(value);
}
