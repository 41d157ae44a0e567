import { ShellErrorProvider } from '@mfe/shell-messages';
import { BrowserRouter } from 'react-router-dom';
import { DeskhostLocationBridge } from '../runtime/bridges/DeskhostLocationBridge';
import { DeskhostNavigationBridge } from '../runtime/bridges/DeskhostNavigationBridge';
import { BootstrapGatePlaceholder } from './BootstrapGatePlaceholder';
import { DistributionErrorScreen, DistributionLoadingScreen } from './DistributionScreens';
import { FatalShell } from './FatalShell';
import { useDistribution } from './useDistribution';

/**
 * The root: the distribution stage, then the error provider with the fatal layer beside the
 * router and its bridges. The platform provider wraps the fatal layer and the router once it
 * exists; the pairing gate takes the placeholder's place.
 */
export function App() {
  const stage = useDistribution();
  if (stage.status === 'loading') return <DistributionLoadingScreen />;
  if (stage.status === 'failed') return <DistributionErrorScreen message={stage.message} />;
  return (
    <ShellErrorProvider>
      <FatalShell />
      <BrowserRouter>
        <DeskhostNavigationBridge>
          <DeskhostLocationBridge>
            <BootstrapGatePlaceholder distribution={stage.distribution} />
          </DeskhostLocationBridge>
        </DeskhostNavigationBridge>
      </BrowserRouter>
    </ShellErrorProvider>
  );
}
