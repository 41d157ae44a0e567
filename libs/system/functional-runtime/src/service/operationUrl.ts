import type { FunctionalOperation } from '../config/functionalConfig';
import { encodeQueryPairs, PATH_PARAM } from '../resolve/pathParams';

/**
 * The operation's route with its ":name" segments filled (encoded) from the params. A missing,
 * null or empty value fails: a URL with an empty or "null" segment would reach another resource
 * ("/customers/" is the list, not a record).
 */
export function buildOperationPath(path: string, params: Record<string, unknown>): string {
  return path.replace(PATH_PARAM, (_segment, name: string) => {
    const value = params[name];
    if (value === undefined || value === null || value === '') {
      throw new Error(
        `[functional-runtime] path-param ':${name}' ausente ao montar a operation (path '${path}'). Verifique se o call site passou '${name}' em params (chave da PK divergente?).`,
      );
    }
    return encodeURIComponent(String(value));
  });
}

/** "?name=value&…" from the operation's whitelist, each value read under its hint, else under its URL name. */
export function buildOperationQuery(queryParams: FunctionalOperation['queryParams'], params: Record<string, unknown>): string {
  if (!queryParams) return '';
  const pairs: [string, unknown][] = [];
  for (const [urlName, hint] of Object.entries(queryParams)) {
    const value = params[hint] !== undefined ? params[hint] : params[urlName];
    if (value !== undefined) pairs.push([urlName, value]);
  }
  return pairs.length === 0 ? '' : `?${encodeQueryPairs(pairs)}`;
}
