import { ShellErrorProvider } from '@mfe/shell-messages';
import { BrowserRouter } from 'react-router-dom';
import { DeskhostPlatformProvider } from '../platform/DeskhostPlatformProvider';
import { DeskhostLocationBridge } from '../station/bridges/DeskhostLocationBridge';
import { DeskhostNavigationBridge } from '../station/bridges/DeskhostNavigationBridge';
import { AppContent } from '../station/pairing/AppContent';
import { DistributionErrorScreen, DistributionLoadingScreen } from './DistributionScreens';
import { FatalShell } from './FatalShell';
import { useDistribution } from './useDistribution';

/**
 * The root: the distribution stage, then the error provider, the platform provider (one platform
 * object for everything the shell renders), and the fatal layer beside the router and its bridges
 * around the pairing root.
 */
export function App() {
  const stage = useDistribution();
  if (stage.status === 'loading') return <DistributionLoadingScreen />;
  if (stage.status === 'failed') return <DistributionErrorScreen message={stage.message} />;
  return (
    <ShellErrorProvider>
      <DeskhostPlatformProvider>
        <FatalShell />
        <BrowserRouter>
          <DeskhostNavigationBridge>
            <DeskhostLocationBridge>
              <AppContent distribution={stage.distribution} />
            </DeskhostLocationBridge>
          </DeskhostNavigationBridge>
        </BrowserRouter>
      </DeskhostPlatformProvider>
    </ShellErrorProvider>
  );
}
