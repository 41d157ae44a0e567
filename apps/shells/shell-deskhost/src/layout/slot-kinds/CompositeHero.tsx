import type { CSSProperties, ReactNode } from 'react';

/** One cell of a composite hero. */
export interface CompositeHeroArea {
  id: string;
  hidden?: boolean;
  style?: CSSProperties;
  content?: ReactNode;
}

export interface CompositeHeroProps {
  wrapperStyle?: CSSProperties;
  gridStyle?: CSSProperties;
  areas: readonly CompositeHeroArea[];
}

function isDrawn(area: CompositeHeroArea): boolean {
  return !area.hidden && area.content !== undefined && area.content !== null && area.content !== false;
}

/**
 * A full-width hero made of named areas in one grid; the grid's tracks come from `gridStyle`.
 * Hidden areas and areas without content take no cell.
 */
export function CompositeHero({ wrapperStyle, gridStyle, areas }: CompositeHeroProps) {
  return (
    <div data-layout-component="composite-hero" style={{ width: '100%', ...wrapperStyle }}>
      <div style={{ display: 'grid', width: '100%', ...gridStyle }}>
        {areas.filter(isDrawn).map((area) => (
          <div key={area.id} data-hero-area={area.id} style={area.style}>
            {area.content}
          </div>
        ))}
      </div>
    </div>
  );
}
