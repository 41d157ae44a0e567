import { readOwnMember, writeOwnMember } from '@mfe/interface';
import type { RouteQuery } from '../slots/webSlotProps';

/**
 * Query parameters decoded the way forms encode them ("+" is a space); a key given more than once
 * maps to the list of its values. Keys such as "__proto__" stay ordinary members.
 */
export function parseRouteQuery(query: string): RouteQuery {
  const parsed: RouteQuery = {};
  for (const [key, value] of new URLSearchParams(query)) {
    const earlier = readOwnMember(parsed, key) as string | string[] | undefined;
    const next = earlier === undefined ? value : Array.isArray(earlier) ? [...earlier, value] : [earlier, value];
    writeOwnMember(parsed, key, next);
  }
  return parsed;
}
