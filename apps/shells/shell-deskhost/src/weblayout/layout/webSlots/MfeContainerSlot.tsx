import { resolveStyle } from '../../runtime/resolvers/resolveStyle';
import { useResolverContext } from '../../runtime/resolvers/useResolverContext';
import type { WebSlotProps } from '../webSlotProps';

/**
 * The place of the screen's own content: a block with the slot's `style` around the outlet, which
 * is nothing while a screen matches and the not-found block otherwise. Every variant looks alike.
 */
export function MfeContainerSlot(props: WebSlotProps) {
  const context = useResolverContext(props);
  return <div style={resolveStyle(props.config.style, context)}>{props.children}</div>;
}
