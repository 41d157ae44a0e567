import { isDocumentObject, readOwnMember } from '@mfe/interface';
import type { SchemaContext, SchemaNode } from '../../model/schemaTypes';
import { resolveValue } from '../../resolve/resolveValue';
import { member } from '../nodeMembers';

/**
 * Checks how a collection is windowed and returns its end-reached handler. The handler exists
 * only in the windowed list (its scroll sentinel fires it), and its one value, "load-more", needs
 * the paging of an enclosing data source.
 */
export function collectionEndReached(node: SchemaNode, ctx: SchemaContext, windowed: boolean): (() => void) | undefined {
  const declared = member(node, 'onEndReached');
  if (declared !== undefined && !windowed) {
    throw new Error(
      "nó 'collection' com 'onEndReached' declarado sem 'windowed: true' — o gancho só existe no render windowed (é o sentinel de rolagem dele que dispara). Adicione 'windowed: true' ou remova 'onEndReached'.",
    );
  }
  if (windowed && (member(node, 'hoverStyle') !== undefined || member(node, 'pressedStyle') !== undefined)) {
    throw new Error(
      "nó 'collection' com 'windowed: true' não suporta 'hoverStyle'/'pressedStyle' NO CONTAINER — a primitiva 'VirtualList' não tem camada de interação própria (itens continuam suportando 'itemHoverStyle'/'itemPressedStyle'). Remova a chave do container ou não use 'windowed'.",
    );
  }
  const value = resolveValue(declared, ctx);
  if (value === undefined) return undefined;
  if (value !== 'load-more') {
    throw new Error(`nó 'collection' com 'onEndReached' desconhecido (${JSON.stringify(value)}). O único valor suportado hoje é 'load-more'.`);
  }
  const data = ctx.bindings?.data;
  const loadMore = isDocumentObject(data) ? readOwnMember(data, 'loadMore') : undefined;
  if (typeof loadMore !== 'function') {
    throw new Error(
      "nó 'collection' com onEndReached: 'load-more' fora de um 'data-source' com loadMore: true — '$data.loadMore' não é função. O pai precisa declarar { type: 'data-source', loadMore: true, query: { pageSize: N } }.",
    );
  }
  return () => {
    loadMore();
  };
}
