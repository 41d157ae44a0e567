import type { SchemaNode } from '@mfe/schema';

const retry = (id: string): SchemaNode => ({ type: 'action', label: 'Tentar de novo', then: [{ refetch: id }] });

/**
 * The product screen of the sample, all drawn by the schema library: a badge counting the
 * tenant's products, a search field that writes "q" into the address after a pause in typing, the
 * products found, four at a time ("Mostrar mais" asks for the next page), and, with "?produto=…"
 * in the address, that product's detail with "Vender 1 unidade", a sale that goes through the
 * station's outbox (queued when there is no network, sent once when it returns). Both lists keep a
 * stored copy for use without network.
 */
export const productSearchDocument: SchemaNode[] = [
  {
    type: 'stack',
    style: { padding: 16, gap: 8, color: '$theme.colors.text' },
    children: [
      {
        type: 'stack',
        direction: 'row',
        style: { alignItems: 'center', gap: 8 },
        children: [
          { type: 'heading', level: 3, value: 'Produtos', style: { margin: 0 } },
          {
            type: 'badge-fetch',
            serviceId: 'catalog-api',
            endpoint: '/v1/products?limit=1',
            countPath: 'total',
            style: { flexDirection: 'row' },
            badgeStyle: {
              backgroundColor: '$theme.colors.primary',
              color: '#ffffff',
              borderRadius: 10,
              paddingHorizontal: 8,
              fontSize: 12,
            },
          },
        ],
      },
      { type: 'search-field', param: 'q', debounceMs: 300, placeholder: 'Buscar produto', ariaLabel: 'Buscar produto' },
      {
        type: 'data-source',
        id: 'produtos',
        serviceId: 'catalog-api',
        endpoint: '/v1/products',
        query: { q: '$query.q', pageSize: 4 },
        loadMore: true,
        cache: { ttl: 300, staleWhileOffline: true },
        style: { gap: 4 },
        children: [
          {
            type: 'collection',
            source: '$data.items',
            style: { gap: 4 },
            itemStyle: { flexDirection: 'row', justifyContent: 'space-between', paddingVertical: 4 },
            itemTemplate: [
              { type: 'button', label: '$item.name', path: '/esquema?produto=$item.id', style: { color: '$theme.colors.primary' } },
              { type: 'text', value: '$item.sku', style: { opacity: 0.7 } },
            ],
          },
          { type: 'button', label: 'Mostrar mais', action: 'loadMore', hidden: { value: '$data.hasMore', equals: false } },
          { type: 'text', value: 'Lista guardada: sem conexão agora.', hidden: { value: '$dataMeta.produtos.offline', equals: false } },
        ],
        empty: [
          { type: 'text', value: 'Nenhum produto encontrado.' },
          { type: 'button', label: 'Limpar busca', path: '/esquema' },
        ],
        offline: [{ type: 'text', value: 'Sem conexão com o catálogo.' }, retry('produtos')],
        error: [{ type: 'text', value: 'Não foi possível carregar os produtos.' }, retry('produtos')],
        loading: [{ type: 'text', value: 'Carregando produtos…' }],
      },
      {
        type: 'data-source',
        id: 'produto',
        hidden: { value: '$query.produto', empty: true },
        serviceId: 'catalog-api',
        endpoint: '/v1/products/$query.produto',
        cache: { ttl: 300, staleWhileOffline: true },
        style: { gap: 4, paddingTop: 8 },
        children: [
          { type: 'heading', level: 4, value: '$data.name', style: { margin: 0 } },
          { type: 'text', value: 'Código: $data.sku' },
          {
            type: 'action',
            label: 'Vender 1 unidade',
            serviceId: 'catalog-api',
            method: 'POST',
            endpoint: '/v1/sales',
            // The sample's store, as the sample feature sells for it.
            body: { sku: '$data.sku', quantity: 1, storeId: 'S1' },
            offline: 'queue',
            then: [{ toast: 'Venda guardada para envio.' }],
            pendingStyle: { opacity: 0.5 },
          },
          { type: 'text', value: 'Vendas na fila: ${outbox.pending}', hidden: { value: '$outbox.pending', equals: 0 } },
          { type: 'button', label: 'Voltar à lista', path: '/esquema' },
        ],
        empty: [{ type: 'text', value: 'Produto sem dados.' }, { type: 'button', label: 'Voltar à lista', path: '/esquema' }],
        offline: [{ type: 'text', value: 'Sem conexão: o produto não foi guardado.' }, retry('produto')],
        error: [{ type: 'text', value: 'Produto não encontrado.' }, { type: 'button', label: 'Voltar à lista', path: '/esquema' }],
        loading: [{ type: 'text', value: 'Carregando produto…' }],
      },
    ],
  },
];
