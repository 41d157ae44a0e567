import { SublayoutProvider, type ScreenDefinition } from '@mfe/interface';
import { useEffect, useMemo, useState } from 'react';
import { useLocation } from 'react-router-dom';
import { matchScreenForUrl } from '../matching/matchScreenForUrl';
import { ShellLayoutRenderer } from './ShellLayoutRenderer';
import type { MfeListEntry, ShellSlotContextProps } from '../slots/webSlotProps';

export interface ShellScreenHostProps {
  /** The screens of the selected branch. */
  screens: ScreenDefinition[];
  /** The micro-frontend registry entries. */
  mfeList: MfeListEntry[];
  /** The paired theme id. */
  themeId: string;
  /** The paired layout id. */
  layoutId: string;
  /** The title shown when no screen names one; by default the document's title when the host first rendered. */
  baseTitle?: string;
}

const ignoreChange = () => undefined;
const noStates: Record<string, unknown> = Object.freeze({}) as Record<string, unknown>;

/** Shown in `mfe-container` slots when no screen matches the URL; the chrome still renders around it. */
function NotFound() {
  return <div style={{ padding: 16 }}>Página não encontrada</div>;
}

/**
 * Draws the screen of the current URL: matches it against the screens, keeps the window title on
 * the screen's title, and renders the layout with the paired theme and layout fixed. A screen whose
 * route pattern is invalid throws while rendering.
 *
 * @example
 * <ShellScreenHost screens={selected.screens ?? []} mfeList={registry} themeId={themeId} layoutId={layoutId} />
 */
export function ShellScreenHost({ screens, mfeList, themeId, layoutId, baseTitle }: ShellScreenHostProps) {
  const location = useLocation();
  const [initialTitle] = useState(() => baseTitle ?? (typeof document === 'undefined' ? '' : document.title));
  const matchedScreen = useMemo(
    () => matchScreenForUrl(screens, `${location.pathname}${location.search}`),
    [screens, location.pathname, location.search],
  );

  const screenTitle = matchedScreen?.screen.title;
  const title = typeof screenTitle === 'string' && screenTitle.trim() !== '' ? screenTitle : initialTitle;
  useEffect(() => {
    document.title = title;
  }, [title]);

  const shared: ShellSlotContextProps = useMemo(
    () => ({
      mfeList,
      screens,
      availableThemes: [themeId],
      currentTheme: themeId,
      onThemeChange: ignoreChange,
      availableSublayouts: [layoutId],
      sublayout: layoutId,
      onSublayoutChange: ignoreChange,
      layoutLocked: true,
      matchedScreen,
      featureStates: noStates,
      preloaded: noStates,
    }),
    [mfeList, screens, themeId, layoutId, matchedScreen],
  );

  return (
    <SublayoutProvider sublayout={layoutId} setSublayout={ignoreChange}>
      <ShellLayoutRenderer {...shared} outlet={matchedScreen ? null : <NotFound />} />
    </SublayoutProvider>
  );
}
