import type { TextProps } from '@mfe/interface';
import { createElement, type CSSProperties } from 'react';
import { rnToDomProps } from '../style/rnToDomProps';
import { semanticTag as elementFor } from '../style/semanticTag';

function clampStyle(numberOfLines: unknown): CSSProperties | undefined {
  if (typeof numberOfLines !== 'number' || !(numberOfLines >= 1)) return undefined;
  if (numberOfLines === 1) return { whiteSpace: 'nowrap', overflow: 'hidden', textOverflow: 'ellipsis' };
  return { display: '-webkit-box', WebkitBoxOrient: 'vertical', WebkitLineClamp: numberOfLines, overflow: 'hidden' };
}

/** Text in a span, or in the allowed `semanticTag` (a heading or paragraph without browser margins). */
export function Text({ children, style, semanticTag, numberOfLines, nativeID: _nativeID, onLayout: _onLayout, ...rest }: TextProps & { onLayout?: unknown }) {
  const element = elementFor(semanticTag, 'span');
  const composed: CSSProperties = { ...(element !== 'span' && { margin: 0 }), ...clampStyle(numberOfLines), ...style };
  return createElement(element, { ...rnToDomProps({ ...rest, numberOfLines }), style: composed }, children);
}
