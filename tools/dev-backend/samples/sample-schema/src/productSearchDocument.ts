import type { SchemaNode } from '@mfe/schema';

/**
 * The product search of the sample screen: a badge counting the tenant's products, a search field
 * that writes "q" into the address after a pause in typing, and the list of the products found
 * (the feature fetches them for the current "q" and hands them in as `$data.produtos`, with
 * `$data.nenhum` true once an answer found none).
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
        type: 'collection',
        source: '$data.produtos',
        style: { gap: 4 },
        itemStyle: { flexDirection: 'row', justifyContent: 'space-between', paddingVertical: 4 },
        itemTemplate: [
          { type: 'text', value: '$item.name' },
          { type: 'text', value: '$item.price', format: { kind: 'currency' }, style: { fontWeight: 600 } },
        ],
      },
      { type: 'text', value: 'Nenhum produto encontrado.', hidden: { value: '$data.nenhum', equals: false } },
    ],
  },
];
