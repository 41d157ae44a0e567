import type { CSSProperties, ReactNode } from 'react';

/** The element names a section may render as; anything else from a document renders as "div". */
export const SECTION_TAGS = ['header', 'main', 'aside', 'footer', 'nav', 'div'] as const;
export type SectionTag = (typeof SECTION_TAGS)[number];

export function isSectionTag(value: unknown): value is SectionTag {
  return typeof value === 'string' && (SECTION_TAGS as readonly string[]).includes(value);
}

/** One region (or one area of a chrome container slot) laid out by `DesktopChromeContainer`. */
export interface DesktopChromeSection {
  id: string;
  semanticTag?: string;
  /** "top", "bottom", "left", "right" or "center"; absent counts as "top". */
  position?: string;
  sticky?: boolean;
  stickyGroup?: string;
  flex?: number;
  hidden?: boolean;
  style?: CSSProperties;
  contentStyle?: CSSProperties;
  content?: ReactNode;
}
