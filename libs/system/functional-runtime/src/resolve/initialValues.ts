import { ownValue } from './payloadTemplate';

type Values = Record<string, unknown>;

function isRecord(value: unknown): value is Values {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

function resolveToken(item: unknown, params: Values, query: Values, app: Values | undefined): unknown {
  if (typeof item === 'string') {
    if (item.startsWith('$params.')) return ownValue(params, item.slice('$params.'.length));
    if (item.startsWith('$query.')) return ownValue(query, item.slice('$query.'.length));
    if (item.startsWith('$app.')) return app ? ownValue(app, item.slice('$app.'.length)) : undefined;
    return item;
  }
  if (Array.isArray(item)) return item.map((entry) => resolveToken(entry, params, query, app));
  if (isRecord(item)) return Object.fromEntries(Object.entries(item).map(([key, entry]) => [key, resolveToken(entry, params, query, app)]));
  return item;
}

/**
 * A form's initial values from the route: "$params" (all route params), "$query" (all of the
 * query), or a record whose "$params.{key}", "$query.{key}" and "$app.{key}" texts are filled;
 * anything else gives null.
 */
export function resolveInitialValues(declared: unknown, params: Values, query: Values = {}, app?: Values): Values | null {
  if (declared === '$params') return { ...params };
  if (declared === '$query') return { ...query };
  if (!isRecord(declared)) return null;
  return resolveToken(declared, params, query, app) as Values;
}

/** The parameters a screen prefills from the route: a declared record resolved like initial values, without "$app.". */
export function resolvePrefillParams(declared: unknown, params: Values, query: Values = {}): Values {
  return resolveToken(isRecord(declared) ? declared : {}, params, query, undefined) as Values;
}
