/** One step of a dotted path, read once: its name and, for "-N", the count from a list's end. */
export interface PathSegment {
  name: string;
  fromEnd: number | undefined;
}

const NEGATIVE_INDEX = /^-\d+$/;

// Documents repeat the same few paths on every row and every render: each is split once. The
// table is bounded so that paths built from data cannot grow it for the page's life.
const MAX_CACHED_PATHS = 4096;
const parsedPaths = new Map<string, readonly PathSegment[]>();

/** The path split at "." (every piece is a segment, even an empty one). */
export function pathSegments(path: string): readonly PathSegment[] {
  let segments = parsedPaths.get(path);
  if (segments === undefined) {
    segments = path.split('.').map((name) => ({ name, fromEnd: NEGATIVE_INDEX.test(name) ? Number(name) : undefined }));
    if (parsedPaths.size >= MAX_CACHED_PATHS) parsedPaths.clear();
    parsedPaths.set(path, segments);
  }
  return segments;
}

/**
 * Walks parsed segments from a value. Documents come from the network, so a step reads only the
 * value's own members: "__proto__", "constructor" or any inherited name yields undefined, never a
 * prototype or a function of the runtime.
 */
export function walkSegments(root: unknown, segments: readonly PathSegment[]): unknown {
  let current = root;
  for (let i = 0; i < segments.length; i += 1) {
    const { name, fromEnd } = segments[i];
    if (fromEnd !== undefined && Array.isArray(current)) {
      const index = current.length + fromEnd;
      current = index >= 0 ? current[index] : undefined;
    } else if (typeof current === 'object' && current !== null && Object.hasOwn(current, name)) {
      current = (current as Record<string, unknown>)[name];
    } else {
      return undefined;
    }
    if (current === undefined) return undefined;
  }
  return current;
}
