import { LocationProvider } from '@mfe/interface';
import { useMemo, type ReactNode } from 'react';
import { useLocation, useParams } from 'react-router-dom';
import { toShellLocation } from './deskhostLocation';

/** Lends the location contract to everything below; must sit inside the router. */
export function DeskhostLocationBridge({ children }: { children?: ReactNode }) {
  const { pathname, search, hash } = useLocation();
  const params = useParams();
  // The params object may be rebuilt on every render; its content decides.
  const paramsKey = JSON.stringify(params);
  const location = useMemo(
    () => toShellLocation({ pathname, search, hash, params: JSON.parse(paramsKey) as Record<string, string | undefined> }),
    [pathname, search, hash, paramsKey],
  );
  return <LocationProvider location={location}>{children}</LocationProvider>;
}
