import { createContext, type Context } from 'react';
import type { ICache } from './cacheContracts';
import type { ConfirmFunction } from './confirm/confirmTypes';
import type { DesignTokens } from './designTokens';
import type { IExternalAuth } from './externalAuth';
import type { IHttpClient } from './httpTypes';
import type { LayoutDefinition, LayoutOrientation } from './layoutDocument';
import type { ILocation, INavigation } from './navigation';
import type { IPlatform } from './platform';
import type { RuntimeConfig } from './runtimeConfig';
import type { ISecurity } from './security';
import type { IEventBus } from './shellEvent';
import type { IUserspace } from './userspace';

/** The current sublayout id and the way to switch it. */
export interface SublayoutContextValue {
  sublayout: string | null;
  setSublayout: (sublayout: string | null) => void;
}

function named<T>(displayName: string): Context<T | null> {
  const context = createContext<T | null>(null);
  context.displayName = displayName;
  return context;
}

// Every context starts empty (null) so that each hook can tell "no provider" apart from a value.
export const PlatformContext = named<IPlatform>('PlatformContext');
export const RuntimeConfigContext = named<RuntimeConfig>('RuntimeConfigContext');
export const HttpClientContext = named<IHttpClient>('HttpClientContext');
export const NavigationContext = named<INavigation>('NavigationContext');
export const LocationContext = named<ILocation>('LocationContext');
export const EventBusContext = named<IEventBus>('EventBusContext');
export const UserspaceContext = named<IUserspace>('UserspaceContext');
export const SecurityContext = named<ISecurity>('SecurityContext');
export const CacheContext = named<ICache>('CacheContext');
export const ThemeContext = named<DesignTokens>('ThemeContext');
export const LayoutContext = named<LayoutDefinition>('LayoutContext');
export const SublayoutContext = named<SublayoutContextValue>('SublayoutContext');
export const OrientationContext = named<LayoutOrientation>('OrientationContext');
export const ExternalAuthContext = named<IExternalAuth>('ExternalAuthContext');
export const ConfirmContext = named<ConfirmFunction>('ConfirmContext');
