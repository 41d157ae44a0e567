import type { FunctionalConfig } from '../config/functionalConfig';
import { getFieldType } from '../fields/fieldTypeRegistry';
import { extractFieldValue } from '../resolve/extractFieldValue';

type Row = Record<string, unknown>;

/** The rows whose searchable fields, as their types show them, contain the search text (ignoring case). */
export function filterRows(config: FunctionalConfig | null | undefined, rows: Row[], search: string): Row[] {
  const searchable = config?.fields.filter((field) => field.searchable) ?? [];
  if (search.trim() === '' || searchable.length === 0) return rows;
  const needle = search.toLowerCase();
  return rows.filter((row) =>
    searchable.some((field) => {
      const type = getFieldType(field.type);
      const value = extractFieldValue(row, field);
      const values = Array.isArray(value) ? value : [value];
      return values.some((item) => type.formatForDisplay(item, field, row).toLowerCase().includes(needle));
    }),
  );
}

/**
 * The draft a screen starts from: for a record, the record itself (plus the values its fields
 * read by JSONPath), so that an edit never sends defaults over stored values; for a new record,
 * each field's declared default, else its type's.
 */
export function initialDraft(config: FunctionalConfig, record?: Row | null): Row {
  if (!record) {
    return Object.fromEntries(config.fields.map((field) => [field.key, field.default !== undefined ? field.default : getFieldType(field.type).defaultValue()]));
  }
  const draft: Row = { ...record };
  for (const field of config.fields) {
    if (typeof field.path !== 'string' || field.key in record) continue;
    const value = extractFieldValue(record, field);
    if (value !== undefined) draft[field.key] = value;
  }
  return draft;
}

/** A record's primary-key value as text ("" without one). */
export function primaryKeyText(config: FunctionalConfig, record: Row | null | undefined): string {
  const value = record?.[config.primaryKey];
  return value === null || value === undefined ? '' : String(value);
}
