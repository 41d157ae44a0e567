/** Functional configuration documents per domain, served by "/api/functional-configs/{domain}". */
export function functionalConfigs(): Record<string, Record<string, unknown>> {
  return {
    products: {
      domain: 'products',
      displayName: 'Produtos',
      serviceId: 'catalog-api',
      primaryKey: 'id',
      cache: { strategy: 'local', ttlSeconds: 300 },
      offline: { supported: true },
      fields: [
        { key: 'sku', label: 'Código de barras', type: 'text', required: true, unique: true, searchable: true, validate: { regex: '^[0-9A-Za-z-]{1,32}$' } },
        { key: 'name', label: 'Descrição', type: 'text', required: true, searchable: true, validate: { minLength: 1, maxLength: 120 } },
        { key: 'priceCents', label: 'Preço', type: 'money', required: true, minorUnits: true, validate: { min: 0 } },
        { key: 'category', label: 'Categoria', type: 'text' },
        { key: 'active', label: 'Ativo', type: 'boolean', default: true },
      ],
      operations: {
        list: {
          method: 'GET',
          path: '/v1/products',
          intent: 'list',
          queryParams: { q: 'search', limit: 'limit', offset: 'offset' },
          defaultParams: { limit: 50 },
        },
        get: { method: 'GET', path: '/v1/products/:id', pathParams: ['id'], intent: 'get' },
        create: {
          method: 'POST',
          path: '/v1/products',
          intent: 'create',
          label: 'Cadastrar',
          offline: 'queue',
          successMessage: 'Produto cadastrado.',
        },
        update: {
          method: 'PATCH',
          path: '/v1/products/:id',
          pathParams: ['id'],
          intent: 'update',
          label: 'Salvar',
          offline: 'queue',
          successMessage: 'Produto atualizado.',
        },
        delete: {
          method: 'DELETE',
          path: '/v1/products/:id',
          pathParams: ['id'],
          intent: 'delete',
          label: 'Excluir',
          offline: 'block',
          offlineMessage: 'Sem conexão: a exclusão de produtos precisa de rede.',
          confirmMessage: 'Excluir este produto?',
        },
      },
    },
  };
}
