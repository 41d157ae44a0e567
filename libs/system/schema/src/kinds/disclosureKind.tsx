import { useMemo, useState, type ReactNode } from 'react';
import type { SchemaContext, SchemaNavigation, SchemaNode, SchemaPrimitive } from '../model/schemaTypes';
import type { SchemaNodeRenderer, SchemaRenderChildren } from '../nodeRegistry';
import { resolveBool, resolveStyle, resolveText } from '../resolve/derivedResolvers';
import { member, nodeStyle } from './nodeMembers';

const BACKDROP_STYLE = { position: 'absolute', top: 0, left: 0, right: 0, bottom: 0 };

/** A navigation that closes the panel before leaving it; going back keeps it as it is. */
function closingNavigation(navigation: SchemaNavigation | undefined, close: () => void): SchemaNavigation | undefined {
  if (!navigation) return undefined;
  return {
    push: (target) => {
      close();
      return navigation.push(target);
    },
    replace: (target) => {
      close();
      return navigation.replace(target);
    },
    back: () => navigation.back(),
    ...(navigation.openExternal ? { openExternal: (url: string) => navigation.openExternal?.(url) } : {}),
  };
}

function nonEmptyList(value: unknown): value is unknown[] {
  return Array.isArray(value) && value.length > 0;
}

interface DisclosureProps {
  node: SchemaNode;
  ctx: SchemaContext;
  renderChildren: SchemaRenderChildren;
  nodeKey: string;
  View: SchemaPrimitive;
  Text: SchemaPrimitive;
}

function Disclosure({ node, ctx, renderChildren, nodeKey, View, Text }: DisclosureProps): ReactNode {
  const [open, setOpen] = useState(() => resolveBool(member(node, 'defaultOpen'), ctx, false));
  const navigation = ctx.navigation;
  const contentCtx = useMemo<SchemaContext>(
    () => ({ ...ctx, navigation: closingNavigation(navigation, () => setOpen(false)) }),
    [ctx, navigation],
  );
  const trigger = member(node, 'trigger');
  const declaredContent = member(node, 'content');
  const content = nonEmptyList(declaredContent) ? declaredContent : member(node, 'children');
  const drawer = resolveText(member(node, 'mode'), ctx) === 'drawer';
  const panel = open ? (
    <View style={resolveStyle(member(node, 'panelStyle'), ctx)}>{renderChildren(content, `${nodeKey}-content`, contentCtx)}</View>
  ) : null;
  return (
    <View style={nodeStyle(node, ctx)}>
      <View style={resolveStyle(member(node, 'triggerStyle'), ctx)} onPress={() => setOpen((was) => !was)}>
        {nonEmptyList(trigger) ? (
          renderChildren(trigger, `${nodeKey}-trigger`)
        ) : (
          <Text style={resolveStyle(member(node, 'labelStyle'), ctx)}>{resolveText(member(node, 'label'), ctx) ?? ''}</Text>
        )}
      </View>
      {panel && drawer ? (
        <View style={resolveStyle(member(node, 'overlayStyle'), ctx)}>
          <View style={{ ...BACKDROP_STYLE, ...resolveStyle(member(node, 'backdropStyle'), ctx) }} onPress={() => setOpen(false)} />
          {panel}
        </View>
      ) : (
        panel
      )}
    </View>
  );
}

/** `disclosure`: a trigger that opens a panel inline or as a drawer over a backdrop. */
export const renderDisclosure: SchemaNodeRenderer = (node, ctx, renderChildren, key) => {
  const View = ctx.platform?.View;
  const Text = ctx.platform?.Text;
  if (!View || !Text) return null;
  return <Disclosure key={key} node={node} ctx={ctx} renderChildren={renderChildren} nodeKey={key} View={View} Text={Text} />;
};
