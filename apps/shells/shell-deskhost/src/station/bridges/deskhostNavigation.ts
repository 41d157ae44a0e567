import type { INavigation } from '@mfe/interface';

/** The router's navigate function, as much of it as the bridge uses. */
export interface RouterNavigate {
  (to: string, options?: { replace?: boolean }): void | Promise<void>;
  (delta: number): void | Promise<void>;
}

/** Opens a URL outside the application (the window's `open`). */
export type OpenWindow = (url: string, target: string, features: string) => unknown;

const ABSOLUTE_HTTP = /^https?:\/\//i;

/**
 * The navigation contract on top of the router. The shell is a single page, so a "hard"
 * navigation is an ordinary push. External URLs must be absolute http(s): other schemes
 * (mailto:, file:, javascript:) are refused before anything opens.
 */
export function createDeskhostNavigation(navigate: RouterNavigate, openWindow: OpenWindow): INavigation {
  const push = (target: string) => void navigate(target);
  return {
    push,
    replace: (target) => void navigate(target, { replace: true }),
    back: () => void navigate(-1),
    hardNavigate: push,
    openExternal: (url) => {
      if (!ABSOLUTE_HTTP.test(url)) throw new Error('openExternal: só URL http(s) absoluta');
      openWindow(url, '_blank', 'noreferrer');
    },
  };
}
