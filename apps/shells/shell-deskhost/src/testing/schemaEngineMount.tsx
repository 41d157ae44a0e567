import type { DesignTokens } from '@mfe/interface';
import { render } from '@testing-library/react';
import { Component, type ReactNode } from 'react';
import { useLocation } from 'react-router-dom';
import { layoutOf, sharedSlotProps, ShellHarness, TEST_TOKENS } from './layoutTestHarness';
import type { WebSlotProps } from '../layout/slots/webSlotProps';
import { SchemaSlot } from '../layout/schema-engine/SchemaSlot';

/** Test support: keeps the first render error of its subtree, as a slot's error boundary would. */
class CatchFirst extends Component<{ onError: (error: Error) => void; children: ReactNode }, { failed: boolean }> {
  override state = { failed: false };
  static getDerivedStateFromError() {
    return { failed: true };
  }
  override componentDidCatch(error: Error) {
    this.props.onError(error);
  }
  override render() {
    return this.state.failed ? null : this.props.children;
  }
}

function LocationProbe() {
  const { pathname, search } = useLocation();
  return <output data-testid="location">{`${pathname}${search}`}</output>;
}

export interface EngineMountOptions {
  path?: string;
  tokens?: DesignTokens;
  slot?: Partial<WebSlotProps>;
  /** Wraps the slot (a user space, a confirmation provider). */
  wrap?: (slot: ReactNode) => ReactNode;
}

/** Draws a schema slot holding the nodes inside the station's providers; answers its first error. */
export function mountNodes(nodes: unknown, { path = '/', tokens = TEST_TOKENS, slot = {}, wrap = (inner) => inner }: EngineMountOptions = {}) {
  const errors: Error[] = [];
  const props: WebSlotProps = {
    ...sharedSlotProps(),
    permissions: [],
    config: { nodes },
    slot: { component: 'promo-strip', variant: 'default', props: { nodes } },
    placement: 'content',
    ...slot,
  };
  const view = render(
    <ShellHarness layout={layoutOf({})} path={path} tokens={tokens}>
      <CatchFirst onError={(error) => errors.push(error)}>{wrap(<SchemaSlot {...props} />)}</CatchFirst>
      <LocationProbe />
    </ShellHarness>,
  );
  return { ...view, errors, location: () => view.getByTestId('location').textContent };
}
