import { useMemo, type ReactNode } from 'react';
import type { ICache } from './cacheContracts';
import {
  CacheContext,
  EventBusContext,
  ExternalAuthContext,
  HttpClientContext,
  LayoutContext,
  LocationContext,
  NavigationContext,
  OrientationContext,
  PlatformContext,
  RuntimeConfigContext,
  SecurityContext,
  SublayoutContext,
  ThemeContext,
  UserspaceContext,
  type SublayoutContextValue,
} from './contexts';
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

interface WithChildren {
  children?: ReactNode;
}

export function PlatformProvider({ platform, children }: WithChildren & { platform: IPlatform }) {
  return <PlatformContext.Provider value={platform}>{children}</PlatformContext.Provider>;
}

export function RuntimeConfigProvider({ value, children }: WithChildren & { value: RuntimeConfig }) {
  return <RuntimeConfigContext.Provider value={value}>{children}</RuntimeConfigContext.Provider>;
}

export function HttpClientProvider({ client, children }: WithChildren & { client: IHttpClient }) {
  return <HttpClientContext.Provider value={client}>{children}</HttpClientContext.Provider>;
}

export function NavigationProvider({ navigation, children }: WithChildren & { navigation: INavigation }) {
  return <NavigationContext.Provider value={navigation}>{children}</NavigationContext.Provider>;
}

export function LocationProvider({ location, children }: WithChildren & { location: ILocation }) {
  return <LocationContext.Provider value={location}>{children}</LocationContext.Provider>;
}

/** Lends the topic bus (not the platform event bus, which travels on the platform object). */
export function EventBusProvider({ bus, children }: WithChildren & { bus: IEventBus }) {
  return <EventBusContext.Provider value={bus}>{children}</EventBusContext.Provider>;
}

export function UserspaceProvider({ userspace, children }: WithChildren & { userspace: IUserspace }) {
  return <UserspaceContext.Provider value={userspace}>{children}</UserspaceContext.Provider>;
}

export function SecurityProvider({ security, children }: WithChildren & { security: ISecurity }) {
  return <SecurityContext.Provider value={security}>{children}</SecurityContext.Provider>;
}

export function CacheProvider({ adapter, children }: WithChildren & { adapter: ICache }) {
  return <CacheContext.Provider value={adapter}>{children}</CacheContext.Provider>;
}

export function ThemeProvider({ tokens, children }: WithChildren & { tokens: DesignTokens }) {
  return <ThemeContext.Provider value={tokens}>{children}</ThemeContext.Provider>;
}

export function LayoutProvider({ layout, children }: WithChildren & { layout: LayoutDefinition }) {
  return <LayoutContext.Provider value={layout}>{children}</LayoutContext.Provider>;
}

/** Memoises the pair so that consumers re-render only when the sublayout or its setter changes. */
export function SublayoutProvider({ sublayout, setSublayout, children }: WithChildren & SublayoutContextValue) {
  const value = useMemo(() => ({ sublayout, setSublayout }), [sublayout, setSublayout]);
  return <SublayoutContext.Provider value={value}>{children}</SublayoutContext.Provider>;
}

export function OrientationProvider({ orientation, children }: WithChildren & { orientation: LayoutOrientation }) {
  return <OrientationContext.Provider value={orientation}>{children}</OrientationContext.Provider>;
}

export function ExternalAuthProvider({ externalAuth, children }: WithChildren & { externalAuth: IExternalAuth }) {
  return <ExternalAuthContext.Provider value={externalAuth}>{children}</ExternalAuthContext.Provider>;
}
