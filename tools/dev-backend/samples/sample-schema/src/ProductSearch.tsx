import { useCallback, useContext, useEffect, useMemo, useState } from 'react';
import {
  NavigationContext,
  useLocationOptional,
  useRuntimeConfigOptional,
  useServiceClient,
  usePlatform,
  useThemeOptional,
  type HttpMethod,
  type INavigation,
} from '@mfe/interface';
import { renderSchemaNodes, type SchemaContext } from '@mfe/schema';
import { productSearchDocument } from './productSearchDocument';

const HTTP_METHODS: ReadonlySet<string> = new Set<HttpMethod>(['GET', 'POST', 'PUT', 'PATCH', 'DELETE']);

function isHttpMethod(method: string): method is HttpMethod {
  return HTTP_METHODS.has(method);
}

interface Product {
  id: string;
  name: string;
  priceCents: number;
}

/** The catalogue's products matching the address's "q"; an answer to an older search is dropped. */
function useFoundProducts(q: string): Array<{ id: string; name: string; price: number }> | undefined {
  const catalog = useServiceClient('catalog-api');
  const [found, setFound] = useState<Array<{ id: string; name: string; price: number }> | undefined>(undefined);
  useEffect(() => {
    let current = true;
    catalog
      .get<{ items: Product[] }>(`/v1/products?limit=20&q=${encodeURIComponent(q)}`)
      .then((list) => {
        if (current) setFound(list.items.map((product) => ({ id: product.id, name: product.name, price: product.priceCents / 100 })));
      })
      .catch(() => {
        if (current) setFound([]);
      });
    return () => {
      current = false;
    };
  }, [catalog, q]);
  return found;
}

/** The sample's product search, drawn from a schema document. */
function ProductSearchScreen({ navigation }: { navigation: INavigation }) {
  const theme = useThemeOptional();
  const location = useLocationOptional();
  const catalog = useServiceClient('catalog-api');
  const { View, Text, Input, Image, SvgIcon } = usePlatform();
  const produtos = useFoundProducts(location.query.q ?? '');
  // Kept between renders: the badge asks again whenever this function changes.
  const services = useCallback<NonNullable<SchemaContext['services']>>(
    (serviceId) => {
      if (serviceId !== 'catalog-api') throw new Error(`serviço desconhecido: ${serviceId}`);
      return {
        get: (path) => catalog.get(path),
        request: (path, init) => {
          if (!isHttpMethod(init.method)) throw new Error(`método HTTP não suportado: ${init.method}`);
          return catalog.request(path, { method: init.method, body: init.body as never });
        },
      };
    },
    [catalog],
  );
  const ctx = useMemo<SchemaContext>(
    () => ({
      theme: theme ?? {},
      platform: { View, Text, Input, Image, SvgIcon },
      bindings: { data: { produtos, nenhum: produtos?.length === 0 } },
      navigation,
      location,
      services,
    }),
    [theme, View, Text, Input, Image, SvgIcon, produtos, navigation, location, services],
  );
  return <section data-testid="sample-schema-products">{renderSchemaNodes(productSearchDocument, ctx, 'produtos')}</section>;
}

/** The search needs the station around it (navigation, services); drawn alone, the sample shows only its summary. */
export function ProductSearch() {
  const navigation = useContext(NavigationContext);
  const config = useRuntimeConfigOptional();
  return navigation && config ? <ProductSearchScreen navigation={navigation} /> : null;
}
