import { useMemo, type ReactNode } from 'react';
import { buildDataMeta } from '../../offline/dataMeta';
import type { DataSourceFailure } from '../../offline/offlineTypes';
import type { SchemaContext, SchemaNode, SchemaPrimitive } from '../../model/schemaTypes';
import type { SchemaNodeRenderer, SchemaRenderChildren } from '../../nodeRegistry';
import { resolveText } from '../../resolve/derivedResolvers';
import { resolveHidden } from '../../resolve/resolveHidden';
import { member, nodeStyle } from '../nodeMembers';
import { readDataSourceContract, type DataSourceConfig } from './dataSourceContract';
import { isEmptyPayload } from './pages';
import { useDataSource, type DataSourceView } from './useDataSource';

const LIVE_REGION_STYLE = { position: 'absolute', width: 1, height: 1, overflow: 'hidden' };
const TRANSPORT_FAILURES = new Set(['offline', 'timeout', 'network']);

/** `$dataMeta` with this source's provenance under its id (else its `as`), when there is any. */
function dataMetaFor(config: DataSourceConfig, view: DataSourceView, ctx: SchemaContext, online: boolean): Record<string, unknown> | undefined {
  const inherited = ctx.bindings.dataMeta;
  const name = config.id ?? config.as;
  const snapshot = view.dataKey === config.key ? view.snapshot : undefined;
  if (!name || (!snapshot && !view.failure)) return inherited;
  return { ...inherited, [name]: buildDataMeta(snapshot, view.failure, Date.now(), online) };
}

function failureData(failure: DataSourceFailure): Record<string, unknown> {
  return {
    error: failure.message || 'falha na busca',
    errorStatus: failure.status,
    kind: failure.kind,
    status: failure.status,
    message: failure.message,
    retryable: failure.retryable,
  };
}

interface DataSourceNodeProps {
  node: SchemaNode;
  ctx: SchemaContext;
  config: DataSourceConfig;
  renderChildren: SchemaRenderChildren;
  nodeKey: string;
  View: SchemaPrimitive;
}

/** What the node draws from its state: the branch it is in, with the scope it publishes. */
function drawSource({ node, ctx, config, renderChildren, nodeKey, View }: DataSourceNodeProps, view: DataSourceView, online: boolean): ReactNode {
  const style = nodeStyle(node, ctx);
  if (config.prefetch) return <View key={nodeKey} style={style} />;

  const { branches } = config;
  const dataMeta = dataMetaFor(config, view, ctx, online);
  let branch: ReactNode = null;
  let announce: string | undefined;
  if (view.data !== undefined && view.dataKey === config.key) {
    const paged = config.pageSize !== undefined;
    const data = paged ? { ...(view.data as Record<string, unknown>), hasMore: view.hasMore, loadMore: view.loadMore } : view.data;
    const ds = config.as ? { ...ctx.bindings.ds, [config.as]: data } : ctx.bindings.ds;
    // The desktop has no virtual list to call `loadMore` at the end: content gets it as a scope action.
    const actions = paged ? { ...ctx.bindings.actions, loadMore: view.loadMore } : ctx.bindings.actions;
    const content: SchemaContext = { ...ctx, bindings: { ...ctx.bindings, data, ds, dataMeta, actions } };
    const rawEmptyWhen = member(node, 'emptyWhen');
    const empty = rawEmptyWhen !== undefined ? resolveHidden(rawEmptyWhen, content) : isEmptyPayload(view.data);
    if (empty) branch = renderChildren(branches.empty, `${nodeKey}-empty`, content);
    else {
      branch = renderChildren(branches.children, `${nodeKey}-children`, content);
      announce = resolveText(member(node, 'announce'), content);
    }
  } else if (view.storeReadDone && view.failure) {
    const preferOffline = TRANSPORT_FAILURES.has(view.failure.kind);
    const [name, nodes] = preferOffline
      ? branches.offline.length > 0
        ? ['offline', branches.offline]
        : ['error', branches.error]
      : branches.error.length > 0
        ? ['error', branches.error]
        : ['offline', branches.offline];
    const failed: SchemaContext = { ...ctx, bindings: { ...ctx.bindings, data: failureData(view.failure), dataMeta } };
    branch = nodes.length > 0 ? renderChildren(nodes, `${nodeKey}-${name}`, failed) : null;
  } else if (view.storeReadDone && !online) {
    branch = renderChildren(branches.offline, `${nodeKey}-offline`, ctx);
  } else if (branches.loading.length > 0) {
    branch = renderChildren(branches.loading, `${nodeKey}-loading`, ctx);
  }
  const Text = ctx.platform.Text;
  return (
    <View key={nodeKey} style={style}>
      {announce && Text ? (
        <View style={LIVE_REGION_STYLE} accessibilityLiveRegion="polite">
          <Text>{announce}</Text>
        </View>
      ) : null}
      {branch}
    </View>
  );
}

function DataSourceNode(props: DataSourceNodeProps): ReactNode {
  const { ctx, config } = props;
  const online = ctx.online !== false;
  const services = ctx.services!;
  // One client per (resolver, service): a resolver that changes at each render would refetch each time.
  const client = useMemo(() => services(config.serviceId), [services, config.serviceId]);
  const view = useDataSource(config, { client, online, store: ctx.offlineStore });
  // A refetch and a store read pass through states nothing drawn reads (loading, the store read
  // under shown data, a page being asked): the subtree is drawn again only when what it shows
  // may change, else a refetch would draw a whole section two or three times for one answer.
  const shown = view.data !== undefined && view.dataKey === config.key;
  const storeReadDone = shown || view.storeReadDone;
  const snapshot = shown ? view.snapshot : undefined;
  const data = shown ? view.data : undefined;
  const hasMore = shown && view.hasMore;
  return useMemo(
    () => drawSource(props, view, online),
    // `view` is read only through the members listed; the props are compared one by one.
    [props.node, ctx, config, props.renderChildren, props.nodeKey, props.View, online, data, snapshot, view.failure, hasMore, view.loadMore, storeReadDone],
  );
}

/** `data-source`: fetches a service's JSON under a cache policy and draws one branch of it. */
export const renderDataSource: SchemaNodeRenderer = (node, ctx, renderChildren, key) => {
  const config = readDataSourceContract(node, ctx);
  const View = ctx.platform.View;
  if (!View) throw new Error("nó 'data-source' exige a primitiva 'View' em ctx.platform (injetada pelo shell via usePlatform).");
  return <DataSourceNode key={key} node={node} ctx={ctx} config={config} renderChildren={renderChildren} nodeKey={key} View={View} />;
};
