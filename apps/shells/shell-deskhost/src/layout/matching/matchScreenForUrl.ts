import {
  normalizeRoutePath,
  parseRoutePattern,
  screenRoutePatterns,
  splitRoutePath,
  writeOwnMember,
  type RoutePattern,
  type RouteSegment,
  type ScreenDefinition,
} from '@mfe/interface';
import { parseRouteQuery } from './parseRouteQuery';
import type { MatchedScreen } from '../slots/webSlotProps';

interface OrderedScreen {
  screen: ScreenDefinition;
  patterns: RoutePattern[];
}

/**
 * Parsed and ordered screens per screens list. Layout documents are never mutated once loaded, so
 * a list is parsed and sorted once, not on every location change. A list whose patterns fail is
 * not remembered: it throws again on the next match.
 */
const orderedByList = new WeakMap<readonly ScreenDefinition[], OrderedScreen[]>();

// One collator for every comparison: the same order as `localeCompare`, without building it per call.
const localeOrder = new Intl.Collator();

function priorityOf(screen: ScreenDefinition): number {
  return typeof screen.priority === 'number' && Number.isFinite(screen.priority) ? screen.priority : 0;
}

/** Higher priority first; then the higher best score; then the first pattern in reverse locale order. */
function orderScreens(screens: readonly ScreenDefinition[]): OrderedScreen[] {
  const keyed = screens.map((screen) => {
    const patterns = screenRoutePatterns(screen).map(parseRoutePattern);
    return {
      screen,
      patterns,
      priority: priorityOf(screen),
      best: patterns.reduce((best, pattern) => Math.max(best, pattern.score), Number.NEGATIVE_INFINITY),
      first: patterns[0]?.source ?? '',
    };
  });
  // Array.prototype.sort is stable, which keeps document order for complete ties.
  keyed.sort((a, b) => b.priority - a.priority || b.best - a.best || localeOrder.compare(b.first, a.first));
  return keyed.map(({ screen, patterns }) => ({ screen, patterns }));
}

function orderedScreens(screens: readonly ScreenDefinition[]): OrderedScreen[] {
  let ordered = orderedByList.get(screens);
  if (!ordered) {
    ordered = orderScreens(screens);
    orderedByList.set(screens, ordered);
  }
  return ordered;
}

/** The route parameters when the pattern matches the path's segments, else null. */
function matchSegments(pattern: readonly RouteSegment[], path: readonly string[]): Record<string, string> | null {
  const params: Record<string, string> = {};
  for (let index = 0; index < pattern.length; index += 1) {
    const segment = pattern[index];
    if (segment.kind === 'catchAll') {
      if (index >= path.length) return null;
      writeOwnMember(params, segment.name, path.slice(index).join('/'));
      return params;
    }
    if (index >= path.length) return null;
    if (segment.kind === 'literal') {
      if (segment.value !== path[index]) return null;
    } else {
      writeOwnMember(params, segment.name, path[index]);
    }
  }
  return pattern.length === path.length ? params : null;
}

/**
 * The screen for a URL path with an optional query, or null. Screens are tried by priority, then
 * by how specific their best pattern is; within a screen, its path and then its aliases. Throws
 * the pattern's error when a screen's route pattern is invalid.
 *
 * @example
 * matchScreenForUrl(screens, '/produto/123?aba=estoque'); // { screen, params: { sku: '123' }, query: { aba: 'estoque' }, … }
 */
export function matchScreenForUrl(
  screens: readonly ScreenDefinition[] | null | undefined,
  url: string,
): MatchedScreen | null {
  if (!screens || screens.length === 0) return null;
  const hash = url.indexOf('#');
  const withoutHash = hash === -1 ? url : url.slice(0, hash);
  const mark = withoutHash.indexOf('?');
  const path = mark === -1 ? withoutHash : withoutHash.slice(0, mark);
  const query = mark === -1 ? '' : withoutHash.slice(mark + 1);
  const segments = splitRoutePath(path);
  for (const { screen, patterns } of orderedScreens(screens)) {
    for (const pattern of patterns) {
      const params = matchSegments(pattern.segments, segments);
      if (!params) continue;
      return {
        screen,
        pathname: normalizeRoutePath(path),
        search: query === '' ? '' : `?${query}`,
        params,
        query: parseRouteQuery(query),
      };
    }
  }
  return null;
}
