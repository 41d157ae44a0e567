import { TOTAL_FROM_HEADER_PARAM } from '../service/buildFunctionalService';

/** The wire names of the paging parameters (they must also be listed in the list operation's `queryParams`). */
export interface FunctionalControllerPaginationParams {
  limit: string;
  skip: string;
  search: string;
}

export interface FunctionalControllerPaginationRequest {
  mode: 'client' | 'server';
  /** 0-based. */
  page: number;
  pageSize: number;
  params: FunctionalControllerPaginationParams;
  totalFrom?: 'header' | '$.total';
  /** Already debounced by the caller. */
  search?: string;
}

/** The paging parameters of one server page. */
export function buildServerPaginationParams(request: FunctionalControllerPaginationRequest): Record<string, unknown> {
  const params: Record<string, unknown> = {
    [request.params.limit]: request.pageSize,
    [request.params.skip]: request.page * request.pageSize,
  };
  if (request.search) params[request.params.search] = request.search;
  if (request.totalFrom === 'header') params[TOTAL_FROM_HEADER_PARAM] = true;
  return params;
}

/** The list call's params: the route query, plus the paging parameters in server mode. */
export function buildListRequestParams(
  routeQuery: Record<string, unknown>,
  request: FunctionalControllerPaginationRequest | null | undefined,
): Record<string, unknown> {
  const params = { ...routeQuery };
  return request?.mode === 'server' ? { ...params, ...buildServerPaginationParams(request) } : params;
}

/** A list answer as {items, total}: an {items, total} envelope, or a bare list when the total may come from elsewhere. */
export function unwrapListResult(result: unknown, totalFrom: 'header' | '$.total' = '$.total'): { items: unknown[]; total: number } {
  if (typeof result === 'object' && result !== null && !Array.isArray(result) && Array.isArray((result as { items?: unknown }).items)) {
    const { items, total } = result as { items: unknown[]; total?: unknown };
    if (typeof total === 'number') return { items, total };
    if (totalFrom === '$.total') {
      throw new Error(
        `[functional-runtime] pagination.totalFrom='$.total' mas o corpo de list veio {items} sem 'total' numérico (recebido: ${JSON.stringify(total) ?? 'undefined'}). Configure 'total-to' na flow (P8) — sem isso o total mostrado na UI seria o tamanho da página, não da coleção.`,
      );
    }
    return { items, total: items.length };
  }
  if (Array.isArray(result)) {
    if (totalFrom === '$.total') {
      throw new Error(
        "[functional-runtime] pagination.totalFrom='$.total' mas o corpo de list é um array cru (sem envelope {items,total}) — a flow ainda não configura 'total-to' (P8). Configure 'total-to' no backend, ou declare totalFrom:'header' se X-Total-Count já é enviado.",
      );
    }
    return { items: result, total: result.length };
  }
  return { items: [], total: 0 };
}
