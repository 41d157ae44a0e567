import { useMemo, type ReactNode } from 'react';
import { resolveHidden } from '../../resolvers/resolveHidden';
import { resolveStyle } from '../../resolvers/resolveStyle';
import { resolveChildNodes, resolveText } from '../../resolvers/resolveValue';
import type { ResolverContext } from '../../resolvers/resolverContext';
import { useSchemaEngine, type SchemaEngineState } from './engineContext';
import { renderGenericNode } from './kinds/boxKinds';
import { LinkedContent } from './LinkedContent';
import { getSchemaNodeType } from './nodeKindRegistry';
import type { RenderLinkedContent, RenderNodes, SchemaNodeDocument, SchemaNodeRenderInput } from './nodeKindTypes';
import { reportDialect } from './reportDialect';

type Scope = Readonly<Record<string, unknown>>;

const NO_SCOPE: Scope = Object.freeze({});

function nodeContext(engine: SchemaEngineState, item: unknown, scope: Scope): ResolverContext {
  const scoped = Object.keys(scope).length > 0;
  if (item === undefined && !scoped && engine.results.size === 0) return engine.context;
  const context: ResolverContext = { ...engine.context, result: Object.fromEntries(engine.results) };
  if (item !== undefined) context.item = item;
  return Object.assign(context, scope);
}

interface SchemaNodeViewProps {
  node: SchemaNodeDocument;
  nodeKey: string;
  item?: unknown;
  scope?: Scope;
}

/** The list renderer of a node: children keep the node's item and scope unless given others. */
function listRenderer(ownItem: unknown, ownScope: Scope): RenderNodes {
  return (nodes, prefix, item = ownItem, extra) => {
    const scope = extra ? { ...ownScope, ...extra } : ownScope;
    return nodes.map((node, index) => {
      const key = `${prefix}-${index}`;
      return <SchemaNodeView key={key} node={node} nodeKey={key} item={item} scope={scope} />;
    });
  };
}

const renderLinkedContent: RenderLinkedContent = (key, target, style, activeStyle, content, exact, onClick) => (
  <LinkedContent key={key} target={target} style={style} activeStyle={activeStyle} exact={exact} onClick={onClick}>
    {content}
  </LinkedContent>
);

/**
 * One node of a schema slot: hidden nodes draw nothing; the rest resolve their type, style and
 * children and draw through their kind, or generically when no kind has that type.
 */
export function SchemaNodeView({ node, nodeKey, item, scope = NO_SCOPE }: SchemaNodeViewProps) {
  const engine = useSchemaEngine();
  const context = useMemo(() => nodeContext(engine, item, scope), [engine, item, scope]);
  if (resolveHidden(node.hidden, context)) return null;
  const type = resolveText(node.type, context) || 'box';
  reportDialect(node, type);
  const input: SchemaNodeRenderInput = {
    node,
    key: nodeKey,
    slotProps: engine.slotProps,
    context,
    tag: 'div',
    style: resolveStyle(node.style, context),
    htmlProps: undefined,
    children: resolveChildNodes(node.children, context),
    item,
    renderNodes: listRenderer(item, scope),
    renderLinkedContent,
    isOpen: engine.isOpen,
    setOpen: engine.setOpen,
    publishResult: engine.publishResult,
  };
  const definition = getSchemaNodeType(type);
  const drawn: ReactNode = definition ? definition.render(input) : renderGenericNode(input);
  return <>{drawn}</>;
}

/** Renders a node list at the top of a slot, keyed "{prefix}-{index}". */
export const renderTopNodes: RenderNodes = listRenderer(undefined, NO_SCOPE);
