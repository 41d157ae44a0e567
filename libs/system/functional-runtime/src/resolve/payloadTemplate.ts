/**
 * A body template with every "{prefix}{key}" text replaced by `values[key]` (a direct key, no
 * dotted path; undefined when absent). Other texts are constants; lists and records are rebuilt.
 *
 * @example
 * resolvePayloadTemplate({ id: '$draft.id', kind: 'fixed' }, { id: 7 }); // { id: 7, kind: 'fixed' }
 */
export function resolvePayloadTemplate(template: unknown, values: Record<string, unknown>, prefix = '$draft.'): unknown {
  if (typeof template === 'string') {
    return template.startsWith(prefix) ? ownValue(values, template.slice(prefix.length)) : template;
  }
  if (Array.isArray(template)) return template.map((item) => resolvePayloadTemplate(item, values, prefix));
  if (template !== null && typeof template === 'object') {
    return Object.fromEntries(Object.entries(template).map(([key, item]) => [key, resolvePayloadTemplate(item, values, prefix)]));
  }
  return template;
}

/** An own member only: a template naming "constructor" or "__proto__" gets nothing from the prototype. */
export function ownValue(values: Record<string, unknown> | null | undefined, key: string): unknown {
  return values && Object.prototype.hasOwnProperty.call(values, key) ? values[key] : undefined;
}
