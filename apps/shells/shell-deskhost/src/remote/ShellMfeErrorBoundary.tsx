import { Component, type ErrorInfo, type ReactNode } from 'react';
import { useShellErrors } from '@mfe/shell-messages';

interface CrashBoundaryProps {
  onCrash: (error: unknown) => void;
  children?: ReactNode;
}

/** Renders nothing once a descendant has thrown, and reports the first crash only. */
class CrashBoundary extends Component<CrashBoundaryProps, { crashed: boolean }> {
  override state = { crashed: false };
  private reported = false;

  static getDerivedStateFromError(): { crashed: boolean } {
    return { crashed: true };
  }

  override componentDidCatch(error: unknown, _info: ErrorInfo): void {
    if (this.reported) return;
    this.reported = true;
    this.props.onCrash(error);
  }

  override render(): ReactNode {
    return this.state.crashed ? null : this.props.children;
  }
}

function crashMessage(error: unknown): string {
  return error instanceof Error ? error.message : String(error);
}

export interface ShellMfeErrorBoundaryProps {
  label?: string;
  children?: ReactNode;
}

/** Contains a crash of one feature: it disappears with one error toast, the screen keeps working. */
export function ShellMfeErrorBoundary({ label, children }: ShellMfeErrorBoundaryProps) {
  const { pushToast } = useShellErrors();
  const title = label ? `MFE: ${label}` : 'Micro frontend';
  return (
    <CrashBoundary onCrash={(error) => pushToast({ level: 'error', title, message: crashMessage(error) })}>{children}</CrashBoundary>
  );
}
