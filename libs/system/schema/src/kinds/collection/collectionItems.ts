import { isPlainObject } from '@mfe/interface';
import { quoteJson } from '../../diagnostics/quoteJson';
import type { SchemaContext, SchemaNode } from '../../model/schemaTypes';
import { resolveParams } from '../../resolve/derivedResolvers';
import { resolveValue } from '../../resolve/resolveValue';
import { sameValue } from '../../resolve/sameValue';
import { member } from '../nodeMembers';

export type CollectionItem = Record<string, unknown>;

function typeName(value: unknown): string {
  if (value === null) return 'null';
  return Array.isArray(value) ? 'array' : typeof value;
}

/**
 * The list a collection draws: `source` (a reference) or `items` (a literal list). A missing list
 * (no data yet) is empty; a declared source that is not a list is a wrong reference. Only record
 * items are kept.
 */
function sourceItems(node: SchemaNode, ctx: SchemaContext): CollectionItem[] {
  const declared = member(node, 'source') !== undefined ? member(node, 'source') : member(node, 'items');
  if (declared === undefined) {
    throw new Error(
      "nó 'collection' sem 'items' nem 'source'. O contrato é { items: [...] } ou { source: '$data.caminho' } — coleção sem fonte é lista vazia silenciosa.",
    );
  }
  if (typeof declared === 'string' && !declared.startsWith('$')) {
    throw new Error(
      `nó 'collection' com fonte nomeada '${declared}', que é vocabulário do shell-web (mfeList/themes/sublayouts vêm das props do slot). Nesta engine a fonte é uma referência ($data./$item./$parent.) ou 'items' literal.`,
    );
  }
  const resolved = resolveValue(declared, ctx);
  if (resolved === null || resolved === undefined) return [];
  if (!Array.isArray(resolved)) {
    throw new Error(`nó 'collection' com fonte que não é lista (${typeName(resolved)}); a referência ${quoteJson(declared, 80)} aponta para o lugar errado.`);
  }
  return resolved.filter((item): item is CollectionItem => isPlainObject(item));
}

interface CollectionFilter {
  field: string;
  operand: unknown;
  keep: boolean;
}

function parseFilter(raw: unknown, ctx: SchemaContext): CollectionFilter | undefined {
  if (raw === undefined) return undefined;
  const filter = isPlainObject(raw) ? resolveParams(raw, ctx) : resolveValue(raw, ctx);
  const shown = quoteJson(filter, 160);
  const field = isPlainObject(filter) && Object.hasOwn(filter, 'field') ? filter.field : undefined;
  if (!isPlainObject(filter) || typeof field !== 'string' || field === '') {
    throw new Error(`nó 'collection' com 'filter' inválido (filter=${shown}). O contrato é { field: 'selected', equals: true } (ou 'notEquals').`);
  }
  const hasEquals = Object.hasOwn(filter, 'equals');
  if (hasEquals === Object.hasOwn(filter, 'notEquals')) {
    throw new Error(`nó 'collection' com 'filter' precisa de EXATAMENTE um entre 'equals' e 'notEquals' (filter=${shown}).`);
  }
  return { field, operand: hasEquals ? filter.equals : filter.notEquals, keep: hasEquals };
}

/** The items a collection draws, after its optional filter. */
export function collectionItems(node: SchemaNode, ctx: SchemaContext): CollectionItem[] {
  const items = sourceItems(node, ctx);
  const filter = parseFilter(member(node, 'filter'), ctx);
  if (!filter) return items;
  return items.filter((item) => sameValue(Object.hasOwn(item, filter.field) ? item[filter.field] : undefined, filter.operand) === filter.keep);
}
