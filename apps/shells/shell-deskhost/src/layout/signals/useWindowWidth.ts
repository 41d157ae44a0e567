import { useEffect, useState } from 'react';

function currentWidth(): number | undefined {
  return typeof window === 'undefined' ? undefined : window.innerWidth;
}

/**
 * The window's inner width, followed through "resize" and "orientationchange"; undefined where
 * there is no window.
 */
export function useWindowWidth(): number | undefined {
  const [width, setWidth] = useState(currentWidth);
  useEffect(() => {
    const update = () => setWidth(currentWidth());
    update();
    window.addEventListener('resize', update);
    window.addEventListener('orientationchange', update);
    return () => {
      window.removeEventListener('resize', update);
      window.removeEventListener('orientationchange', update);
    };
  }, []);
  return width;
}
