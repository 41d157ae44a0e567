import { JSONPath } from 'jsonpath-plus';

/**
 * Every match of a JSONPath in a document, always as a list (none gives []). Filter expressions
 * ("?(@.kind == 'x')") are read by the library's safe evaluator, which interprets a small
 * expression language and never hands the text to `eval` or `Function`: a path comes from a
 * configuration document, and a document must not be able to run code in the station.
 *
 * @example
 * jsonpathQuery({ items: [{ code: 'a' }, { code: 'b' }] }, '$.items[*].code'); // ['a', 'b']
 */
export function jsonpathQuery(json: unknown, path: string): unknown[] {
  if (json === null || json === undefined || typeof json !== 'object') return [];
  const result = JSONPath({ path, json: json as object, wrap: true, eval: 'safe' }) as unknown;
  return Array.isArray(result) ? result : result === undefined ? [] : [result];
}

/** The first match of a JSONPath, or undefined. */
export function jsonpathFirst(json: unknown, path: string): unknown {
  return jsonpathQuery(json, path)[0];
}
