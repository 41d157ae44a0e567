import { isPlainObject } from '@mfe/interface';
import { useCallback, useEffect, useRef, useState, type ReactNode } from 'react';
import { quoteJson } from '../diagnostics/quoteJson';
import type { SchemaPrimitive, SchemaStyle } from '../model/schemaTypes';
import type { SchemaNodeRenderer } from '../nodeRegistry';
import { triggerRefetch } from '../refetch/refetchRegistry';
import { resolveText } from '../resolve/derivedResolvers';
import { member, nodeStyle, requirePrimitive } from './nodeMembers';

/** How long the pull-to-refresh spinner shows: a fixed time, not the fetch's. */
export const PULL_TO_REFRESH_SPINNER_MS = 600;

interface RefreshingScrollProps {
  ScrollView: SchemaPrimitive;
  refetchId: string;
  style: SchemaStyle | undefined;
  children: ReactNode;
}

function RefreshingScroll({ ScrollView, refetchId, style, children }: RefreshingScrollProps): ReactNode {
  const [refreshing, setRefreshing] = useState(false);
  const timer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  useEffect(() => () => clearTimeout(timer.current), []);
  const onRefresh = useCallback(() => {
    setRefreshing(true);
    triggerRefetch(refetchId);
    clearTimeout(timer.current);
    timer.current = setTimeout(() => setRefreshing(false), PULL_TO_REFRESH_SPINNER_MS);
  }, [refetchId]);
  return (
    <ScrollView style={style} refreshing={refreshing} onRefresh={onRefresh}>
      {children}
    </ScrollView>
  );
}

/** The data source a pull refreshes, when the node declares one. */
function refetchTarget(raw: unknown, ctx: Parameters<SchemaNodeRenderer>[1]): string | undefined {
  if (raw === undefined) return undefined;
  if (!isPlainObject(raw)) {
    throw new Error(`nó 'scroll' com 'pullToRefresh' inválido (${quoteJson(raw, 160)}). O contrato é { pullToRefresh: { refetch: '<dataSourceId>' } }.`);
  }
  const id = resolveText(Object.hasOwn(raw, 'refetch') ? raw.refetch : undefined, ctx);
  if (!id) {
    throw new Error(
      "nó 'scroll' com 'pullToRefresh' sem 'refetch' resolvível — o contrato é { pullToRefresh: { refetch: '<dataSourceId>' } }, o mesmo 'id' que o 'data-source' alvo declara.",
    );
  }
  return id;
}

/** `scroll`: a scrolling container; with `pullToRefresh`, a pull refetches the named data source. */
export const renderScroll: SchemaNodeRenderer = (node, ctx, renderChildren, key) => {
  const ScrollView = requirePrimitive(ctx, 'scroll', 'ScrollView');
  const refetchId = refetchTarget(member(node, 'pullToRefresh'), ctx);
  const style = nodeStyle(node, ctx);
  const children = renderChildren(member(node, 'children'), key);
  if (refetchId === undefined) {
    return (
      <ScrollView key={key} style={style}>
        {children}
      </ScrollView>
    );
  }
  return (
    <RefreshingScroll key={key} ScrollView={ScrollView} refetchId={refetchId} style={style}>
      {children}
    </RefreshingScroll>
  );
};
