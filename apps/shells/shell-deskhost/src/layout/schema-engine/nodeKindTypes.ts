import type { CSSProperties, ReactNode } from 'react';
import type { ResolverContext } from '../../resolvers/resolverContext';
import type { WebSlotProps } from '../slots/webSlotProps';

/** A schema node as the layout document gives it: `type`, `style`, `children` and kind members. */
export type SchemaNodeDocument = Record<string, unknown>;

/** Renders a list of nodes with keys "{prefix}-{index}"; the item defaults to the caller's. */
export type RenderNodes = (nodes: readonly SchemaNodeDocument[], prefix: string, item?: unknown, scope?: Record<string, unknown>) => ReactNode;

/** Draws content linked to a target through the link policy (see `renderLinkedContent`). */
export type RenderLinkedContent = (
  key: string,
  target: string | undefined,
  style: CSSProperties | undefined,
  activeStyle: CSSProperties | undefined,
  content: ReactNode,
  exact: boolean,
  onClick?: () => void,
) => ReactNode;

/** What the engine hands to a node kind's renderer. */
export interface SchemaNodeRenderInput {
  /** The node as written (each kind resolves its own members). */
  node: SchemaNodeDocument;
  key: string;
  slotProps: WebSlotProps;
  /** The resolver context for this node (item, scope and published results included). */
  context: ResolverContext;
  /** The element name to use: "div" unless a wrapping kind sets another. */
  tag: string;
  style: CSSProperties | undefined;
  /** Always undefined: raw DOM attributes never reach the page. */
  htmlProps: undefined;
  /** The resolved child node list. */
  children: SchemaNodeDocument[];
  /** The item this node was rendered with (a collection's entry), if any. */
  item: unknown;
  renderNodes: RenderNodes;
  renderLinkedContent: RenderLinkedContent;
  isOpen: (id: string, fallback: boolean) => boolean;
  setOpen: (id: string, open: boolean) => void;
  publishResult: (id: string, value: unknown) => void;
}

/** One node kind: its type name and how it draws. */
export interface SchemaNodeDefinition {
  type: string;
  render: (input: SchemaNodeRenderInput) => ReactNode;
}

/** What a kind's component receives: the renderer input as one property (it carries a `key`). */
export interface NodeProps {
  input: SchemaNodeRenderInput;
}
