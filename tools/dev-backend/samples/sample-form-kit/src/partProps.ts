/**
 * What a layout part of the kit reads from the slot properties the station hands it: its own
 * `props` from the layout document, and the route parameters of the screen being shown.
 */
export interface KitPartProps {
  config?: Record<string, unknown>;
  matchedScreen?: { params?: Record<string, string> } | null;
}

/** The kit's layout parts read their texts from the layout; these are their documented fallbacks. */
export const FALLBACK_TEXTS = {
  search: 'Buscar',
  empty: 'Nenhum registro encontrado.',
  notFound: 'Registro não encontrado.',
  loading: 'Carregando…',
  edit: 'Editar',
  back: 'Voltar',
} as const;
