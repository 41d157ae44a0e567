import type { DesignTokens } from '@mfe/interface';
import { useEffect, useMemo } from 'react';
import { isCssColour } from './cssColour';
import { pageStyleNonce } from './pageStyleNonce';

/** Set by the input primitive on a control that asks for its own hint colour. */
export const PLACEHOLDER_COLOR_VAR = '--mfe-placeholder-color';

// Used when the theme has no usable hint colour at all: the system's colour for inactive text.
const NO_THEME_COLOUR = 'GrayText';
const FALLBACK_ORDER = ['textMuted', 'textSecondary', 'text'] as const;

type Colors = DesignTokens['colors'];

/** The hint colour and the present theme colours passed over because they are not plain colours. */
export interface PlaceholderColour {
  colour: string;
  rejected: Array<{ name: string; value: unknown }>;
}

/**
 * The first of the muted, secondary and body text colours that is a plain colour. The rule is
 * written as style sheet text, so a value that is not a plain colour counts as missing.
 */
export function placeholderColour(colors: Colors): PlaceholderColour {
  const rejected: PlaceholderColour['rejected'] = [];
  for (const name of FALLBACK_ORDER) {
    const value: unknown = colors[name];
    if (value === undefined || value === null || value === '') continue;
    if (isCssColour(value)) return { colour: value, rejected };
    rejected.push({ name, value });
  }
  return { colour: NO_THEME_COLOUR, rejected };
}

/** The one global rule the primitives need: input hints in the theme's muted text colour. */
export function placeholderRule(tokens: Pick<DesignTokens, 'colors'>): string {
  return ruleWith(placeholderColour(tokens.colors).colour);
}

function ruleWith(fallback: string): string {
  return `input::placeholder, textarea::placeholder { color: var(${PLACEHOLDER_COLOR_VAR}, ${fallback}); opacity: 1; }`;
}

// A theme is rendered many times; each rejected value is reported once per page.
const reported = new Set<string>();

function reportRejected(rejected: PlaceholderColour['rejected']): void {
  for (const { name, value } of rejected) {
    const seen = `${name}\n${String(value)}`;
    if (reported.has(seen)) continue;
    reported.add(seen);
    console.warn(`[placeholder-style] colors.${name} is not a colour; using the next one:`, JSON.stringify(value));
  }
}

/**
 * Renders the placeholder rule as a style element. The page's policy admits style elements only
 * with the page's nonce, so the element carries it.
 */
export function GlobalPlaceholderStyles({ tokens }: { tokens: Pick<DesignTokens, 'colors'> }) {
  const chosen = useMemo(() => placeholderColour(tokens.colors), [tokens]);
  useEffect(() => reportRejected(chosen.rejected), [chosen]);
  return (
    <style data-shell-placeholder="" nonce={pageStyleNonce()}>
      {ruleWith(chosen.colour)}
    </style>
  );
}
