import { isPlainObject, useRuntimeConfig, useThemeOptional } from '@mfe/interface';
import { useMemo } from 'react';
import { useLocation } from 'react-router-dom';
import { breakpointFor, layoutVariantFor, themeBreakpoints } from '../signals/layoutSignals';
import { useWindowWidth } from '../signals/useWindowWidth';
import type { WebSlotProps } from '../slots/webSlotProps';
import type { ResolverContext } from '../../resolvers/resolverContext';
import { refersToRoot } from '../../resolvers/refersToRoot';
import { useOutboxSnapshot } from './useOutboxSnapshot';

/** The slot properties the resolver context is built from. */
export type ResolverSlotProps = Pick<
  WebSlotProps,
  'config' | 'currentTheme' | 'availableThemes' | 'sublayout' | 'availableSublayouts' | 'layoutLocked' | 'mfeList' | 'matchedScreen'
>;

/**
 * The context every "$" reference of a slot resolves against: theme, shell state and viewport,
 * route, screen data, operator, origin and the live outbox snapshot. Recomputed only when one of
 * those changes. Only a slot whose configuration mentions "$outbox" follows the snapshot: while a
 * queue drains it changes at every write, and every slot following it would render the whole
 * layout (its micro-frontends included) again at every frame for values none of them reads.
 *
 * @example
 * const context = useResolverContext(props);
 * const title = resolveText(props.config.title, context);
 */
export function useResolverContext(slotProps: ResolverSlotProps): ResolverContext {
  const theme = useThemeOptional();
  const { pathname } = useLocation();
  const width = useWindowWidth();
  const runtimeConfig = useRuntimeConfig();
  const { config } = slotProps;
  const readsOutbox = useMemo(() => refersToRoot(config, 'outbox'), [config]);
  const outbox = useOutboxSnapshot(readsOutbox);
  const operatorId = runtimeConfig.identity?.operatorId;
  const origin = runtimeConfig.env?.['shell-origin'];
  const { currentTheme, availableThemes, sublayout, availableSublayouts, layoutLocked, mfeList, matchedScreen } = slotProps;

  return useMemo(() => {
    const breakpoints = themeBreakpoints(theme);
    const data = matchedScreen?.screen.data;
    const context: ResolverContext = {
      theme,
      shell: {
        currentTheme,
        availableThemes,
        sublayout,
        availableSublayouts,
        layoutLocked,
        mfeList,
        viewport: {
          width,
          breakpoint: breakpointFor(width, breakpoints),
          // The viewport's variant follows the width alone; orientation is a layout signal of its own.
          layoutVariant: layoutVariantFor(width, breakpoints, 'landscape'),
        },
      },
      route: {
        pathname,
        segments: pathname.split('/').filter((part) => part !== ''),
        params: matchedScreen?.params ?? {},
        query: matchedScreen?.query ?? {},
      },
      screen: { data: isPlainObject(data) ? data : {} },
      auth: { subjectId: operatorId },
      app: origin === undefined ? {} : { origin },
    };
    if (outbox !== undefined) context.outbox = outbox;
    return context;
  }, [
    theme,
    currentTheme,
    availableThemes,
    sublayout,
    availableSublayouts,
    layoutLocked,
    mfeList,
    matchedScreen,
    pathname,
    width,
    operatorId,
    origin,
    outbox,
  ]);
}
