import type { FunctionalFieldDefinition } from '@mfe/functional-runtime';

/**
 * The fields a list shows: the keys the layout names in `columns`, in that order, or every field
 * of the domain in declaration order. A named key the domain does not have is a layout error.
 */
export function listColumns(fields: readonly FunctionalFieldDefinition[], columns: unknown): FunctionalFieldDefinition[] {
  if (columns === undefined || columns === null) return [...fields];
  if (!Array.isArray(columns) || columns.some((key) => typeof key !== 'string')) {
    throw new Error(`[sample-form-kit] 'columns' precisa ser uma lista de chaves de campo (recebido ${JSON.stringify(columns)}).`);
  }
  return columns.map((key: string) => {
    const field = fields.find((candidate) => candidate.key === key);
    if (!field) throw new Error(`[sample-form-kit] coluna '${key}' não é um campo do domínio (campos: ${fields.map((f) => f.key).join(', ')}).`);
    return field;
  });
}
