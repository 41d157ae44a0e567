import type { SchemaContext } from '../model/schemaTypes';
import { compiledText } from './compiledReferences';
import { targetValue } from './resolveValue';

/**
 * Resolves a request path. A whole reference (`$item.href`) names a complete path and is kept as
 * it is; a value spliced into a longer path is percent-encoded, so an id holding "/", "?" or "#"
 * stays one segment and cannot reach another route. An absent spliced value leaves the reference
 * as written, for the caller to refuse.
 *
 * @example
 * resolveEndpoint('/vendas/$item.id/itens', { ...ctx, item: { id: 'a/b' } }); // '/vendas/a%2Fb/itens'
 */
export function resolveEndpoint(value: unknown, ctx: SchemaContext): string | undefined {
  if (value === null || value === undefined) return undefined;
  if (typeof value !== 'string') return String(value);
  if (!value.includes('$')) return value;
  const compiled = compiledText(value);
  switch (compiled.kind) {
    case 'plain':
      return value;
    case 'whole': {
      const resolved = targetValue(compiled.target, ctx);
      return resolved === null || resolved === undefined ? undefined : String(resolved);
    }
    case 'interpolation': {
      let text = compiled.literals[0];
      compiled.targets.forEach((target, i) => {
        const resolved = targetValue(target, ctx);
        text += (resolved === null || resolved === undefined ? '' : encodeURIComponent(String(resolved))) + compiled.literals[i + 1];
      });
      return text;
    }
    case 'embedded': {
      let text = compiled.literals[0];
      compiled.references.forEach((reference, i) => {
        const resolved = targetValue(reference, ctx);
        text += (resolved === null || resolved === undefined ? reference.text : encodeURIComponent(String(resolved))) + compiled.literals[i + 1];
      });
      return text;
    }
  }
}
