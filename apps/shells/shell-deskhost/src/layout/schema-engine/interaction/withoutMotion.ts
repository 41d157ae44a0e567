import type { CSSProperties } from 'react';

/** Properties that move an element: dropped from hover and press overlays under reduced motion. */
const MOVING = new Set(['transform', 'translate', 'rotate', 'scale', 'perspective']);

/**
 * The style without its transitions and animations, and, for an overlay, without what would move
 * the element; used when the user prefers reduced motion.
 */
export function withoutMotion(style: CSSProperties | undefined, overlay: boolean): CSSProperties | undefined {
  if (!style) return style;
  const kept: Record<string, unknown> = {};
  for (const [name, value] of Object.entries(style)) {
    if (name.startsWith('transition') || name.startsWith('animation')) continue;
    if (overlay && MOVING.has(name)) continue;
    kept[name] = value;
  }
  return kept as CSSProperties;
}
