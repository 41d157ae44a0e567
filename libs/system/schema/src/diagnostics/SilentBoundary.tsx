import { Component, type ReactNode } from 'react';

/**
 * Draws nothing in place of children that throw. The failure marker is drawn with the host's own
 * primitives, which may be the very thing that failed; the failure is already logged, and a marker
 * that throws must not take the node's siblings down with it.
 */
export class SilentBoundary extends Component<{ children?: ReactNode }, { failed: boolean }> {
  override state = { failed: false };

  static getDerivedStateFromError(): { failed: boolean } {
    return { failed: true };
  }

  override render(): ReactNode {
    return this.state.failed ? null : this.props.children;
  }
}
