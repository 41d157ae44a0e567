import type { DesignTokens } from '@mfe/interface';
import { useMemo } from 'react';
import { pageStyleNonce } from './pageStyleNonce';

/** Set by the input primitive on a control that asks for its own hint colour. */
export const PLACEHOLDER_COLOR_VAR = '--mfe-placeholder-color';

/** The one global rule the primitives need: input hints in the theme's muted text colour. */
export function placeholderRule(tokens: Pick<DesignTokens, 'colors'>): string {
  const { textMuted, textSecondary, text } = tokens.colors;
  const fallback = textMuted || textSecondary || text;
  return `input::placeholder, textarea::placeholder { color: var(${PLACEHOLDER_COLOR_VAR}, ${fallback}); opacity: 1; }`;
}

/**
 * Renders the placeholder rule as a style element. The page's policy admits style elements only
 * with the page's nonce, so the element carries it.
 */
export function GlobalPlaceholderStyles({ tokens }: { tokens: Pick<DesignTokens, 'colors'> }) {
  const css = useMemo(() => placeholderRule(tokens), [tokens]);
  return (
    <style data-shell-placeholder="" nonce={pageStyleNonce()}>
      {css}
    </style>
  );
}
