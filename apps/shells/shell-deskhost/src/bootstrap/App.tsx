import { DistributionErrorScreen, DistributionLoadingScreen } from './DistributionScreens';
import { laterModule } from './laterModule';
import { useDistribution } from './useDistribution';
import { useLaterModule } from './useLaterModule';

// The router, the contract libraries and the pairing root are not needed to show the loading
// screen: they load once it is on the window, while the distribution is read.
const stationRoot = laterModule(() => import(/* webpackChunkName: "station" */ './StationRoot'));

/**
 * The root: the distribution stage, then the station's tree (`StationRoot`) with the loaded
 * distribution. The loading screen stays until both have arrived.
 */
export function App() {
  const stage = useDistribution();
  const station = useLaterModule(stationRoot);
  if (stage.status === 'failed') return <DistributionErrorScreen message={stage.message} />;
  if (station.status === 'failed') return null;
  if (stage.status === 'loading' || station.status === 'loading') return <DistributionLoadingScreen />;
  const { StationRoot } = station.module;
  return <StationRoot distribution={stage.distribution} />;
}
