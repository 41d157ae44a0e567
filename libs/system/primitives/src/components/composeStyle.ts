import type { CSSProperties } from 'react';

/**
 * The merge of a fixed base with a caller's style, kept per style object: lists pass the same
 * style constant to every row, and a fresh merged object per row is most of a primitive's cost
 * over a hand-written element. Style objects are treated as immutable, as React treats them.
 */
export function baseStyleCache(base: CSSProperties, adapt: (style: CSSProperties) => CSSProperties = (style) => style) {
  const merged = new WeakMap<CSSProperties, CSSProperties>();
  return (style: CSSProperties | undefined): CSSProperties => {
    // A style that is not an object (text from data, for example) is ignored rather than spread.
    if (typeof style !== 'object' || style === null) return base;
    let composed = merged.get(style);
    if (!composed) {
      composed = { ...base, ...adapt(style) };
      merged.set(style, composed);
    }
    return composed;
  };
}
