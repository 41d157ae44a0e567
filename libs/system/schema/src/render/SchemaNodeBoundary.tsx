import { Component, type ReactNode } from 'react';
import { errorMessage } from '../diagnostics/errorMessage';
import { schemaError } from '../diagnostics/schemaLog';
import { renderSchemaFailure } from '../diagnostics/renderSchemaFailure';
import type { SchemaContext, SchemaNode } from '../model/schemaTypes';

interface SchemaNodeBoundaryProps {
  node: SchemaNode;
  type: string;
  ctx: SchemaContext;
  nodeKey: string;
  renderFallback: (fallback: unknown[], ctx: SchemaContext, keyPrefix: string) => ReactNode;
  children?: ReactNode;
}

/** Set once the node failed: what draws in its place from then on. */
interface SchemaNodeBoundaryState {
  replacement: ReactNode;
}

/**
 * Contains what a node's elements throw while mounting (a primitive, a stateful kind) to that
 * node: its declared `fallback`, else the failure. The replacement is built once, when the error
 * is caught, so the failure is logged once however often the parent renders again. A node that
 * never fails carries no state: every node of a document has one of these.
 */
export class SchemaNodeBoundary extends Component<SchemaNodeBoundaryProps, SchemaNodeBoundaryState> {
  static getDerivedStateFromError(): SchemaNodeBoundaryState {
    return { replacement: null };
  }

  override componentDidCatch(error: unknown): void {
    const { node, type, ctx, nodeKey, renderFallback } = this.props;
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
    return state === null ? this.props.children : state.replacement;
  }
}
