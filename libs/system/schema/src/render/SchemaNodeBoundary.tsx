import { Component, type ReactNode } from 'react';
import { errorMessage } from '../diagnostics/errorMessage';
import { schemaError } from '../diagnostics/schemaLog';
import { renderSchemaFailure } from '../diagnostics/renderSchemaFailure';
import type { SchemaContext, SchemaNode } from '../model/schemaTypes';

interface SchemaNodeBoundaryProps {
  /** The node contained, or, for a list's boundary, undefined (and `nodes` the list). */
  node: SchemaNode | undefined;
  type: string | undefined;
  nodes: unknown[] | undefined;
  ctx: SchemaContext;
  /** The node's key, or the list's key prefix. */
  nodeKey: string;
  /** Draws a list with a boundary on every node: a node's fallback, or a list once it failed. */
  renderFallback: (nodes: unknown[], ctx: SchemaContext, keyPrefix: string) => ReactNode;
  children?: ReactNode;
}

/** Set once the node (or a node of the list) failed: what draws in its place from then on. */
interface SchemaNodeBoundaryState {
  replacement: ReactNode;
}

/**
 * Contains what elements throw while mounting (a primitive, a stateful kind). A node's boundary
 * draws the node's declared `fallback`, else the failure; the replacement is built once, when the
 * error is caught, so the failure is logged once however often the parent renders again.
 *
 * A list's boundary holds the nodes of a list that draw a primitive: a boundary a node costs a
 * component a node of every screen, and nodes almost never fail. The first error it catches
 * switches the list, for good, to a boundary a node: the list mounts again once (its nodes lose
 * their state), the failing node fails again inside its own boundary, which logs it and draws its
 * fallback, and its siblings draw. It logs nothing itself, so a failure is reported once.
 * Both roles are one class with one shape of props: the renderer meets a single kind of boundary.
 */
export class SchemaNodeBoundary extends Component<SchemaNodeBoundaryProps, SchemaNodeBoundaryState> {
  static getDerivedStateFromError(): SchemaNodeBoundaryState {
    return { replacement: null };
  }

  override componentDidCatch(error: unknown): void {
    const { node, type, ctx, nodeKey, renderFallback } = this.props;
    // A list draws itself again, a boundary a node, from its props at each render.
    if (node === undefined) return;
    const detail = `nó "${type}" falhou ao montar: ${errorMessage(error)}`;
    const fallback = Object.hasOwn(node, 'fallback') ? node.fallback : undefined;
    if (Array.isArray(fallback) && fallback.length > 0) {
      schemaError(`[@mfe/schema] ${detail} — usando node.fallback declarado.`);
      this.setState({ replacement: renderFallback(fallback, ctx, `${nodeKey}-fallback`) });
    } else {
      this.setState({ replacement: renderSchemaFailure(detail, ctx, nodeKey) });
    }
  }

  override render(): ReactNode {
    // React keeps the state of a class that sets none as null until the first error.
    const state = this.state as SchemaNodeBoundaryState | null;
    if (state === null) return this.props.children;
    const { node, nodes, ctx, nodeKey, renderFallback } = this.props;
    return node === undefined ? renderFallback(nodes ?? [], ctx, nodeKey) : state.replacement;
  }
}
