import { resolveStyle } from '../../resolvers/resolveStyle';
import { useResolverContext } from '../resolver-context/useResolverContext';
import type { WebSlotProps } from '../slots/webSlotProps';

/**
 * The place of the screen's own content: a block with the slot's `style` around the outlet, which
 * is nothing while a screen matches and the not-found block otherwise. Every variant looks alike.
 */
export function MfeContainerSlot(props: WebSlotProps) {
  const context = useResolverContext(props);
  return <div style={resolveStyle(props.config.style, context)}>{props.children}</div>;
}
