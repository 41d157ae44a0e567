import { isPlainObject } from '@mfe/interface';
import type { ReactNode } from 'react';
import { quoteJson } from '../../diagnostics/quoteJson';
import { isPathActive } from '../../interaction/isPathActive';
import { linkPress } from '../../interaction/linkPress';
import { pickTextStyle } from '../../interaction/pickTextStyle';
import type { SchemaContext, SchemaNode, SchemaPrimitive } from '../../model/schemaTypes';
import type { SchemaNodeRenderer } from '../../nodeRegistry';
import { resolveBool, resolveParams, resolveStyle, resolveText } from '../../resolve/derivedResolvers';
import { resolveValue } from '../../resolve/resolveValue';
import { member, nodeStyle, requirePrimitive } from '../nodeMembers';
import type { BadgeCountWhere } from './badgeCount';
import { useBadgeCount, type BadgeQuery } from './useBadgeCount';

/** Counts above this read "99+". */
const LARGEST_SHOWN_COUNT = 99;

function pollInterval(node: SchemaNode, ctx: SchemaContext): number | undefined {
  if (member(node, 'pollMs') === undefined) return undefined;
  const value = resolveValue(member(node, 'pollMs'), ctx);
  if (typeof value !== 'number' || !Number.isFinite(value) || value <= 0) {
    throw new Error(
      `nó 'badge-fetch' com 'pollMs' inválido (recebido ${quoteJson(value, 120)}) — precisa ser um número > 0 (milissegundos entre revalidações) ou ficar ausente.`,
    );
  }
  return value;
}

function refreshEvents(node: SchemaNode, ctx: SchemaContext): string[] | undefined {
  if (member(node, 'refreshOn') === undefined) return undefined;
  const value = resolveValue(member(node, 'refreshOn'), ctx);
  if (!Array.isArray(value) || !value.every((kind) => typeof kind === 'string' && kind !== '')) {
    throw new Error(
      `nó 'badge-fetch' com 'refreshOn' inválido (recebido ${quoteJson(value, 120)}) — precisa ser um array de strings não-vazias, ex.: ["sse:user.notification"].`,
    );
  }
  return value as string[];
}

function countWhere(node: SchemaNode, ctx: SchemaContext): BadgeCountWhere | undefined {
  const raw = resolveValue(member(node, 'countWhere'), ctx);
  if (!isPlainObject(raw)) return undefined;
  const { field, equals } = resolveParams(raw, ctx);
  return typeof field === 'string' && typeof equals === 'string' ? { field, equals } : undefined;
}

interface BadgeFetchProps {
  node: SchemaNode;
  ctx: SchemaContext;
  query: BadgeQuery;
  View: SchemaPrimitive;
  Text: SchemaPrimitive;
}

function BadgeFetch({ node, ctx, query, View, Text }: BadgeFetchProps): ReactNode {
  const count = useBadgeCount(query);
  const path = resolveText(member(node, 'path'), ctx);
  const active = isPathActive(ctx, path, resolveBool(member(node, 'exact'), ctx));
  const style = { ...nodeStyle(node, ctx), ...(active ? resolveStyle(member(node, 'activeStyle'), ctx) : undefined) };
  const textStyle = pickTextStyle(style);
  const label = resolveText(member(node, 'label'), ctx);
  return (
    <View
      style={style}
      hoverStyle={resolveStyle(member(node, 'hoverStyle'), ctx)}
      pressedStyle={resolveStyle(member(node, 'pressedStyle'), ctx)}
      onPress={linkPress(ctx, path)}
    >
      {label !== undefined && <Text style={{ ...textStyle, ...resolveStyle(member(node, 'labelStyle'), ctx) }}>{label}</Text>}
      {count > 0 && (
        <Text style={{ ...textStyle, ...resolveStyle(member(node, 'badgeStyle'), ctx) }}>
          {count > LARGEST_SHOWN_COUNT ? `${LARGEST_SHOWN_COUNT}+` : String(count)}
        </Text>
      )}
    </View>
  );
}

/** `badge-fetch`: a label with a counter pill whose count comes from a service. */
export const renderBadgeFetch: SchemaNodeRenderer = (node, ctx, _renderChildren, key) => {
  const serviceId = resolveText(member(node, 'serviceId'), ctx);
  const endpoint = resolveText(member(node, 'endpoint'), ctx);
  if (!serviceId || !endpoint) {
    throw new Error(
      `nó 'badge-fetch' requer 'serviceId' e 'endpoint' (node=${quoteJson(node, 160)}). Contrato: { type: 'badge-fetch', serviceId: 'notifications', endpoint: '/api/notifications/unread' }.`,
    );
  }
  if (!ctx.services) {
    throw new Error(
      "nó 'badge-fetch' sem 'ctx.services' — o host (shell) precisa injetar um resolvedor de cliente por serviço no SchemaContext ('SchemaContext.services'), sem ele o nó não tem como buscar contagem nenhuma.",
    );
  }
  const query: BadgeQuery = {
    services: ctx.services,
    serviceId,
    endpoint,
    countPath: resolveText(member(node, 'countPath'), ctx),
    countWhere: countWhere(node, ctx),
    subjectId: ctx.auth?.subjectId,
    online: ctx.online !== false,
    pathname: ctx.location?.pathname,
    pollMs: pollInterval(node, ctx),
    refreshOn: refreshEvents(node, ctx),
    eventBus: ctx.eventBus,
  };
  const View = requirePrimitive(ctx, 'badge-fetch', 'View');
  const Text = requirePrimitive(ctx, 'badge-fetch', 'Text');
  return <BadgeFetch key={key} node={node} ctx={ctx} query={query} View={View} Text={Text} />;
};
