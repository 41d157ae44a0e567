import type { FunctionalFieldDefinition } from '../config/functionalConfig';
import { jsonpathFirst, jsonpathQuery } from './jsonpath';

// Paths that may match several places give all their matches; the others give one value.
const MANY = ['[*]', '..', '?('];

/** A field's value in a record: at its JSONPath `path` when declared, else at `record[key]`. */
export function extractFieldValue(record: Record<string, unknown> | null | undefined, field: Pick<FunctionalFieldDefinition, 'key' | 'path'>): unknown {
  if (!record) return undefined;
  if (typeof field.path === 'string') {
    const path = field.path;
    return MANY.some((marker) => path.includes(marker)) ? jsonpathQuery(record, path) : jsonpathFirst(record, path);
  }
  return record[field.key];
}
