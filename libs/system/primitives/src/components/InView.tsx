import type { InViewProps } from '@mfe/interface';
import { useEffect, useRef } from 'react';

/** Calls `onVisible` once, the first time any part of the block shows; a platform without intersection observation never calls it. */
export function InView({ onVisible, children }: InViewProps) {
  const block = useRef<HTMLDivElement>(null);
  const latest = useRef(onVisible);
  latest.current = onVisible;
  useEffect(() => {
    const element = block.current;
    if (!element || typeof IntersectionObserver !== 'function') return;
    const observer = new IntersectionObserver((entries) => {
      if (!entries.some((entry) => entry.isIntersecting)) return;
      observer.disconnect();
      latest.current?.();
    });
    observer.observe(element);
    return () => observer.disconnect();
  }, []);
  return <div ref={block}>{children}</div>;
}
