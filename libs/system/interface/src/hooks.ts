import { useContext, type Context } from 'react';
import type { ICache } from './cacheContracts';
import type { ConfirmFunction } from './confirm/confirmTypes';
import {
  CacheContext,
  ConfirmContext,
  EventBusContext,
  ExternalAuthContext,
  LayoutContext,
  LocationContext,
  NavigationContext,
  OrientationContext,
  PlatformContext,
  SecurityContext,
  SublayoutContext,
  ThemeContext,
  UserspaceContext,
  type SublayoutContextValue,
} from './contexts';
import type { DesignTokens } from './designTokens';
import type { IExternalAuth } from './externalAuth';
import type { LayoutDefinition, LayoutOrientation, LayoutVariant } from './layoutDocument';
import type { ILocation, INavigation } from './navigation';
import type { IPlatform } from './platform';
import type { ISecurity } from './security';
import type { IEventBus } from './shellEvent';
import type { IUserspace } from './userspace';

/** Reads a context that must have a provider; `missing` says which provider to add. */
function useRequiredContext<T>(context: Context<T | null>, missing: string): T {
  const value = useContext(context);
  if (value === null) throw new Error(missing);
  return value;
}

const EMPTY_LOCATION: ILocation = Object.freeze({
  pathname: '',
  hash: '',
  query: Object.freeze({}),
  params: Object.freeze({}),
});

export function usePlatform(): IPlatform {
  return useRequiredContext(PlatformContext, 'usePlatform must be used within PlatformProvider');
}

export function useNavigation(): INavigation {
  return useRequiredContext(NavigationContext, 'useNavigation must be used within NavigationProvider');
}

export function useLocation(): ILocation {
  return useRequiredContext(LocationContext, 'useLocation must be used within LocationProvider');
}

/** The current location, or an empty one (empty pathname and hash, empty maps) without a provider. */
export function useLocationOptional(): ILocation {
  return useContext(LocationContext) ?? EMPTY_LOCATION;
}

/** The topic bus. */
export function useEventBus(): IEventBus {
  return useRequiredContext(EventBusContext, 'useEventBus must be used within EventBusProvider');
}

export function useUserspace(): IUserspace {
  return useRequiredContext(UserspaceContext, 'useUserspace must be used within UserspaceProvider');
}

export function useSecurity(): ISecurity {
  return useRequiredContext(SecurityContext, 'useSecurity must be used within SecurityProvider');
}

export function useCache(): ICache {
  return useRequiredContext(CacheContext, 'useCache must be used within CacheProvider');
}

export function useTheme(): DesignTokens {
  return useRequiredContext(ThemeContext, 'useTheme must be used within ThemeProvider');
}

export function useThemeOptional(): DesignTokens | null {
  return useContext(ThemeContext);
}

export function useLayout(): LayoutDefinition {
  return useRequiredContext(LayoutContext, 'useLayout must be used within LayoutProvider');
}

/** The layout variant for the current orientation: `portrait` when portrait, `landscape` otherwise. */
export function useActiveLayout(): LayoutVariant {
  const layout = useLayout();
  return useOrientation() === 'portrait' ? layout.portrait : layout.landscape;
}

export function useSublayout(): SublayoutContextValue {
  return useRequiredContext(SublayoutContext, 'useSublayout must be used within SublayoutProvider');
}

/** The orientation; "landscape" without a provider. */
export function useOrientation(): LayoutOrientation {
  return useContext(OrientationContext) ?? 'landscape';
}

/** The external sign-in flow, or null where the shell provides none; never throws. */
export function useExternalAuthOptional(): IExternalAuth | null {
  return useContext(ExternalAuthContext);
}

/** The confirmation function of the nearest confirmation provider. */
export function useConfirm(): ConfirmFunction {
  return useRequiredContext(ConfirmContext, 'useConfirm must be used within ConfirmProvider');
}
