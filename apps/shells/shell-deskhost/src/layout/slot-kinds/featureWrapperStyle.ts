import type { DesignTokens } from '@mfe/interface';
import type { CSSProperties } from 'react';

/** The card's radius when the theme declares neither `radiusXl` nor `radiusLg`. */
const CARD_RADIUS_FALLBACK = 24;
/** The card's shadow when the theme declares no `shadows.lg`. */
const CARD_SHADOW_FALLBACK = '0 8px 24px rgba(0,0,0,0.12)';

/** The card look of a feature slot, from the theme's tokens; members the theme lacks are left out. */
export function cardWrapperStyle(tokens: DesignTokens | null | undefined): CSSProperties {
  return withoutUndefined({
    background: tokens?.colors?.surface,
    borderRadius: tokens?.borders?.radiusXl ?? tokens?.borders?.radiusLg ?? CARD_RADIUS_FALLBACK,
    padding: tokens?.spacing?.lg,
    boxShadow: tokens?.shadows?.lg ?? CARD_SHADOW_FALLBACK,
  });
}

/**
 * The style of the block around a feature: the card look for the "card" variant, with the slot's
 * own `wrapperStyle` over it. An empty result means no wrapper element at all.
 *
 * @example
 * featureWrapperStyle('card', tokens, { padding: 0 }); // surface, radius and shadow, no padding
 */
export function featureWrapperStyle(
  variant: string,
  tokens: DesignTokens | null | undefined,
  wrapperStyle: CSSProperties | undefined,
): CSSProperties {
  return { ...(variant === 'card' ? cardWrapperStyle(tokens) : {}), ...wrapperStyle };
}

/** Whether the style has any member, so that a wrapper element is worth drawing. */
export function hasStyleMembers(style: CSSProperties): boolean {
  return Object.keys(style).length > 0;
}

function withoutUndefined(style: CSSProperties): CSSProperties {
  return Object.fromEntries(Object.entries(style).filter(([, value]) => value !== undefined)) as CSSProperties;
}
