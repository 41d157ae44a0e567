import { useCallback, useContext, useEffect, useMemo, useState } from 'react';
import {
  NavigationContext,
  useConfirm,
  useLocationOptional,
  useRuntimeConfigOptional,
  useServiceClient,
  usePlatform,
  useThemeOptional,
  type HttpMethod,
  type INavigation,
  type IOutboxCapability,
} from '@mfe/interface';
import {
  OUTBOX_CAPABILITY_KIND,
  renderSchemaNodes,
  schemaOfflineCapabilities,
  schemaOutboxStateOf,
  type SchemaContext,
  type SchemaOutboxState,
} from '@mfe/schema';
import { productSearchDocument } from './productSearchDocument';

const HTTP_METHODS: ReadonlySet<string> = new Set<HttpMethod>(['GET', 'POST', 'PUT', 'PATCH', 'DELETE']);

function isHttpMethod(method: string): method is HttpMethod {
  return HTTP_METHODS.has(method);
}

/** Whether the station has network, followed live. */
function useOnline(): boolean {
  const [online, setOnline] = useState(() => typeof navigator === 'undefined' || navigator.onLine);
  useEffect(() => {
    const update = () => setOnline(navigator.onLine);
    window.addEventListener('online', update);
    window.addEventListener('offline', update);
    return () => {
      window.removeEventListener('online', update);
      window.removeEventListener('offline', update);
    };
  }, []);
  return online;
}

/** The queue's state for `$outbox`, taken again after every change of the queue. */
function useOutboxState(outbox: IOutboxCapability | null): SchemaOutboxState {
  const [state, setState] = useState(() => schemaOutboxStateOf(outbox));
  useEffect(() => {
    if (!outbox) return undefined;
    setState(schemaOutboxStateOf(outbox));
    return outbox.onChange(() => setState(schemaOutboxStateOf(outbox)));
  }, [outbox]);
  return state;
}

/** The sample's product screen, drawn from a schema document. */
function ProductSearchScreen({ navigation }: { navigation: INavigation }) {
  const theme = useThemeOptional();
  const location = useLocationOptional();
  const identity = useRuntimeConfigOptional()?.identity;
  const catalog = useServiceClient('catalog-api');
  const ask = useConfirm();
  const { View, Text, Input, Image, SvgIcon, Button, capability } = usePlatform();
  const online = useOnline();
  const outboxState = useOutboxState(capability.optional<IOutboxCapability>(OUTBOX_CAPABILITY_KIND));
  // Kept between renders: the badge and the data sources ask again whenever this function changes.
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
  const stores = useMemo(() => schemaOfflineCapabilities(capability), [capability]);
  const ctx = useMemo<SchemaContext>(
    () => ({
      theme: theme ?? {},
      platform: { View, Text, Input, Image, SvgIcon, Button },
      bindings: {},
      navigation,
      location,
      services,
      online,
      confirm: (message) => ask({ message }),
      auth: { tenantId: identity?.tenantId, subjectId: identity?.operatorId },
      ...stores,
      outboxState,
    }),
    [theme, View, Text, Input, Image, SvgIcon, Button, navigation, location, services, online, ask, identity?.tenantId, identity?.operatorId, stores, outboxState],
  );
  return <section data-testid="sample-schema-products">{renderSchemaNodes(productSearchDocument, ctx, 'produtos')}</section>;
}

/** The search needs the station around it (navigation, services); drawn alone, the sample shows only its summary. */
export function ProductSearch() {
  const navigation = useContext(NavigationContext);
  const config = useRuntimeConfigOptional();
  return navigation && config ? <ProductSearchScreen navigation={navigation} /> : null;
}
