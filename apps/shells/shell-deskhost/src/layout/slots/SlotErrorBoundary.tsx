import { shellErrorMessage, useShellNotification } from '@mfe/shell-messages';
import { Component, type ErrorInfo, type ReactNode } from 'react';

interface BoundaryProps {
  /** Any value that changes when the slot's configuration changes: a new configuration gets a new try. */
  resetKey: unknown;
  onError: (error: unknown) => void;
  children?: ReactNode;
}

interface BoundaryState {
  failed: boolean;
  resetKey: unknown;
}

/** Hides its subtree after a render error and reports the error once. */
class ContainedSubtree extends Component<BoundaryProps, BoundaryState> {
  override state: BoundaryState = { failed: false, resetKey: this.props.resetKey };

  static getDerivedStateFromError(): Partial<BoundaryState> {
    return { failed: true };
  }

  static getDerivedStateFromProps(props: BoundaryProps, state: BoundaryState): Partial<BoundaryState> | null {
    return props.resetKey === state.resetKey ? null : { failed: false, resetKey: props.resetKey };
  }

  override componentDidCatch(error: unknown, _info: ErrorInfo): void {
    this.props.onError(error);
  }

  override render(): ReactNode {
    return this.state.failed ? null : this.props.children;
  }
}

/**
 * Renders one child slot so that its failure stays its own: a render error hides it, writes one
 * log line and raises one error toast titled "MFE: {label}", and the rest of the page keeps running.
 */
export function SlotErrorBoundary({ label, resetKey, children }: { label: string; resetKey: unknown; children?: ReactNode }) {
  const { error } = useShellNotification();
  const onError = (failure: unknown) => {
    const message = shellErrorMessage(failure);
    console.error(`[shell-layout] slot "${label}" falhou ao renderizar e foi ocultado: ${message}`);
    error(message, `MFE: ${label}`);
  };
  return (
    <ContainedSubtree resetKey={resetKey} onError={onError}>
      {children}
    </ContainedSubtree>
  );
}
