import type { Distribution } from '@mfe/mfe-registry';
import { ShellErrorProvider } from '@mfe/shell-messages';
import { BrowserRouter } from 'react-router-dom';
import { DeskhostPlatformProvider } from '../platform/DeskhostPlatformProvider';
import { DeskhostLocationBridge } from '../station/bridges/DeskhostLocationBridge';
import { DeskhostNavigationBridge } from '../station/bridges/DeskhostNavigationBridge';
import { AppContent } from '../station/pairing/AppContent';
import { FatalShell } from './FatalShell';

/**
 * Everything below the distribution stage: the error provider, the platform provider (one
 * platform object for everything the shell renders), and the fatal layer beside the router and its
 * bridges around the pairing root. It is a chunk of its own, loaded after the first screen.
 */
export function StationRoot({ distribution }: { distribution: Distribution }) {
  return (
    <ShellErrorProvider>
      <DeskhostPlatformProvider>
        <FatalShell />
        <BrowserRouter>
          <DeskhostNavigationBridge>
            <DeskhostLocationBridge>
              <AppContent distribution={distribution} />
            </DeskhostLocationBridge>
          </DeskhostNavigationBridge>
        </BrowserRouter>
      </DeskhostPlatformProvider>
    </ShellErrorProvider>
  );
}
