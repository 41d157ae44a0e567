import { buildFilteredListPath, pathParamNames } from '@mfe/functional-runtime';

/**
 * The path of one record's screen: every ":name" of `template` takes the record's value of that
 * name, encoded. A record without one of them has no screen (null), never a path with an empty
 * segment.
 *
 * @example
 * recordPath('/clientes/:id/editar', { id: 'cus 1' }); // "/clientes/cus%201/editar"
 */
export function recordPath(template: string, record: Record<string, unknown>): string | null {
  const names = pathParamNames(template);
  const values = Object.fromEntries(names.map((name) => [name, record[name]]));
  if (names.some((name) => values[name] === null || values[name] === undefined || values[name] === '')) return null;
  return buildFilteredListPath(template, values);
}

/** A non-blank text setting, or undefined. */
export function readText(value: unknown): string | undefined {
  return typeof value === 'string' && value.trim() !== '' ? value : undefined;
}
