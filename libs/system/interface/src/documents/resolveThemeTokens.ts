import { isPlainObject, readOwnMember, writeOwnMember } from './ownMembers';

const THEME_PREFIX = '$theme.';

/** Walks a dotted path through plain objects only (never into lists or inherited members). */
function walkTokens(tokens: unknown, path: string): unknown {
  let current: unknown = tokens;
  for (const key of path.split('.')) {
    if (!isPlainObject(current)) return undefined;
    current = readOwnMember(current, key);
  }
  return current;
}

/**
 * The value with every "$theme.a.b" string replaced by that token; a reference that finds nothing
 * stays as written, so a wrong reference shows instead of vanishing. Lists and plain objects are
 * rebuilt to any depth; the input is never mutated.
 *
 * @example
 * resolveThemeTokens({ background: '$theme.colors.surface', flex: 1 }, tokens); // { background: '#FFFFFF', flex: 1 }
 */
export function resolveThemeTokens<T>(value: T, tokens: unknown): T {
  return resolveNode(value, tokens) as T;
}

function resolveNode(value: unknown, tokens: unknown): unknown {
  if (typeof value === 'string') {
    if (!value.startsWith(THEME_PREFIX)) return value;
    const found = walkTokens(tokens, value.slice(THEME_PREFIX.length));
    return found === undefined || found === null ? value : found;
  }
  if (Array.isArray(value)) return value.map((item) => resolveNode(item, tokens));
  if (isPlainObject(value)) {
    const rebuilt: Record<string, unknown> = {};
    for (const [key, member] of Object.entries(value)) writeOwnMember(rebuilt, key, resolveNode(member, tokens));
    return rebuilt;
  }
  return value;
}
