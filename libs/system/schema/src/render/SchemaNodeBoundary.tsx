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

interface SchemaNodeBoundaryState {
  failed: boolean;
  replacement: ReactNode;
}

/**
 * Contains what a node's elements throw while mounting (a primitive, a stateful kind) to that
 * node: its declared `fallback`, else the failure. The replacement is built once, when the error
 * is caught, so the failure is logged once however often the parent renders again.
 */
export class SchemaNodeBoundary extends Component<SchemaNodeBoundaryProps, SchemaNodeBoundaryState> {
  override state: SchemaNodeBoundaryState = { failed: false, replacement: null };

  static getDerivedStateFromError(): Partial<SchemaNodeBoundaryState> {
    return { failed: true };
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
    return this.state.failed ? this.state.replacement : this.props.children;
  }
}
