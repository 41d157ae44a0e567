/**
 * Walks a dotted path from a value. Documents come from the network, so a step reads only the
 * value's own members: "__proto__", "constructor" or any inherited name yields undefined, never a
 * prototype or a function of the runtime.
 */
export function walkPath(root: unknown, path: string): unknown {
  let current = root;
  for (const segment of path.split('.')) {
    current = stepInto(current, segment);
    if (current === undefined) return undefined;
  }
  return current;
}

const NEGATIVE_INDEX = /^-\d+$/;

function stepInto(value: unknown, segment: string): unknown {
  if (Array.isArray(value) && NEGATIVE_INDEX.test(segment)) {
    const index = value.length + Number(segment);
    return index >= 0 ? value[index] : undefined;
  }
  if (typeof value !== 'object' || value === null) return undefined;
  return Object.hasOwn(value, segment) ? (value as Record<string, unknown>)[segment] : undefined;
}
