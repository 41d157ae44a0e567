import type { SchemaContext } from '../model/schemaTypes';
import { compiledText, type CompiledText } from './compiledReferences';
import { resolveCompiledText } from './resolveValue';

/**
 * A document value read once (documents are immutable values: see `render/preparedNode.ts`): a
 * literal, the same in every context, or a text with references, compiled.
 */
export type ClassifiedValue = { literal: true; value: unknown } | { literal: false; text: string; compiled: CompiledText };

export function classifyValue(value: unknown): ClassifiedValue {
  if (typeof value !== 'string' || !value.includes('$')) return { literal: true, value };
  const compiled = compiledText(value);
  return compiled.kind === 'plain' ? { literal: true, value } : { literal: false, text: value, compiled };
}

/** `resolveValue` of a classified value: a literal needs no resolution. */
export function resolveClassified(classified: ClassifiedValue, ctx: SchemaContext): unknown {
  return classified.literal ? classified.value : resolveCompiledText(classified.text, classified.compiled, ctx);
}
