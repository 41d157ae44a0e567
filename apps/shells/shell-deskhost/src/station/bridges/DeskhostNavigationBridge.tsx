import { NavigationProvider } from '@mfe/interface';
import { useMemo, type ReactNode } from 'react';
import { useNavigate } from 'react-router-dom';
import { createDeskhostNavigation } from './deskhostNavigation';

const openWindow = (url: string, target: string, features: string) => window.open(url, target, features);

/** Lends the navigation contract to everything below; must sit inside the router. */
export function DeskhostNavigationBridge({ children }: { children?: ReactNode }) {
  const navigate = useNavigate();
  const navigation = useMemo(() => createDeskhostNavigation(navigate, openWindow), [navigate]);
  return <NavigationProvider navigation={navigation}>{children}</NavigationProvider>;
}
