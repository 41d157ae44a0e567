import type { TextProps } from '@mfe/interface';
import { createElement, type CSSProperties } from 'react';
import { rnToDomProps } from '../style/rnToDomProps';
import { semanticTag as elementFor } from '../style/semanticTag';
import { baseStyleCache } from './composeStyle';

function clampStyle(numberOfLines: unknown): CSSProperties | undefined {
  if (typeof numberOfLines !== 'number' || !(numberOfLines >= 1)) return undefined;
  if (numberOfLines === 1) return { whiteSpace: 'nowrap', overflow: 'hidden', textOverflow: 'ellipsis' };
  return { display: '-webkit-box', WebkitBoxOrient: 'vertical', WebkitLineClamp: numberOfLines, overflow: 'hidden' };
}

/** Text in a span, or in the allowed `semanticTag` (a heading or paragraph without browser margins). */
const SPAN_BASE: CSSProperties = {};
const plainSpanStyle = baseStyleCache(SPAN_BASE);

export function Text({ children, style, semanticTag, numberOfLines, nativeID: _nativeID, onLayout: _onLayout, ...rest }: TextProps & { onLayout?: unknown }) {
  const element = elementFor(semanticTag, 'span');
  const clamp = clampStyle(numberOfLines);
  const composed: CSSProperties | undefined =
    element === 'span' && !clamp ? (style ? plainSpanStyle(style) : undefined) : { ...(element !== 'span' && { margin: 0 }), ...clamp, ...(typeof style === 'object' ? style : undefined) };
  return createElement(element, { ...rnToDomProps(numberOfLines === undefined ? rest : { ...rest, numberOfLines }), style: composed }, children);
}
