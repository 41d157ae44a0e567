import type { ScrollViewProps } from '@mfe/interface';
import type { CSSProperties } from 'react';
import { rnToDomProps } from '../style/rnToDomProps';

const HIDDEN_SCROLLBARS: CSSProperties = { scrollbarWidth: 'none', msOverflowStyle: 'none' } as CSSProperties;
const VERTICAL: CSSProperties = { overflowY: 'auto', overflowX: 'hidden', display: 'flex', flexDirection: 'column', ...HIDDEN_SCROLLBARS };
const HORIZONTAL: CSSProperties = { overflowX: 'auto', overflowY: 'hidden', display: 'flex', flexDirection: 'row', ...HIDDEN_SCROLLBARS };

/** A block scrolling along one axis with its scrollbars hidden; pull-to-refresh has no meaning here. */
export function ScrollView({ children, style, horizontal, refreshing: _refreshing, onRefresh: _onRefresh, ...rest }: ScrollViewProps) {
  return (
    <div {...rnToDomProps(rest)} className="mfe-scroll-hide" style={{ ...(horizontal ? HORIZONTAL : VERTICAL), ...style }}>
      {children}
    </div>
  );
}
