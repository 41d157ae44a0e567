import type { CSSProperties } from 'react';
import { resolveStyle } from '../../../resolvers/resolveStyle';
import type { SchemaNodeRenderInput } from '../nodeKindTypes';
import { useInteractionStyle, type InteractionStyle } from './useInteractionStyle';

/** The node's style with its own `hoverStyle` and `pressedStyle` overlays (or those given). */
export function useNodeInteraction(
  { node, context, style }: Pick<SchemaNodeRenderInput, 'node' | 'context' | 'style'>,
  base: CSSProperties | undefined = style,
  overlays: { hover?: unknown; pressed?: unknown } = { hover: node.hoverStyle, pressed: node.pressedStyle },
): InteractionStyle {
  return useInteractionStyle(base, resolveStyle(overlays.hover, context), resolveStyle(overlays.pressed, context));
}
