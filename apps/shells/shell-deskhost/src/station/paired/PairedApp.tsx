import {
  buildHttpClient,
  ConfirmProvider,
  EventBusProvider,
  HttpClientProvider,
  LayoutProvider,
  OrientationProvider,
  RuntimeConfigProvider,
  SecurityProvider,
  ThemeProvider,
  UserspaceProvider,
  type IUserspace,
} from '@mfe/interface';
import type { PairedIdentity } from '@mfe/pairing';
import { ShellThemedMessageStack, useShellErrors } from '@mfe/shell-messages';
import { createTopicEventBus } from '@mfe/shell-runtime';
import { useMemo, useState } from 'react';
import { ShellScreenHost } from '../../layout';
import { DeskhostAccessGate } from '../access/DeskhostAccessGate';
import { useReloadOnTenantChange } from '../../platform/useReloadOnTenantChange';
import { createDeviceAuthFailureHook } from '../auth/deviceAuthFailureHook';
import { getCurrentToken, getOperatorId } from '../auth/sessionService';
import { GlobalPlaceholderStyles } from '../bridges/GlobalPlaceholderStyles';
import { useStationOutbox } from '../outbox/useStationOutbox';
import { DeskhostTelemetryProvider } from '../telemetry/DeskhostTelemetryProvider';
import type { DeskhostPairingCapability } from '../pairing/createDeskhostPairingCapability';
import { createReauthGuard } from '../pairing/createReauthGuard';
import { deskhostCapabilityRegistry, deskhostPlatformEventBus } from '../pageCapabilities';
import { FsmSyncBinder } from '../sync/FsmSyncBinder';
import { dataImportToast } from './dataImportOutcome';
import { DataSyncScreen } from './DataSyncScreen';
import { buildPairedRuntimeConfig, derivePairedServices } from './pairedServices';
import { PairedLoadingScreen } from './PairedLoadingScreen';
import { PairedStationMark } from './PairedStationMark';
import { useDataImport } from './useDataImport';
import { useDeviceLink } from './useDeviceLink';
import { useOperatorSession } from './useOperatorSession';
import { usePairedBoot } from './usePairedBoot';
import { useRegistryEntries } from './useRegistryEntries';

export interface PairedAppProps {
  identity: PairedIdentity;
  capability: DeskhostPairingCapability;
  onUnpaired: (reason: string) => void;
}

/** The station has no end users of its own: nobody is ever logged into the user space. */
const anonymousUserspace: IUserspace = Object.freeze({ currentUser: () => null });

/**
 * The paired station, from pairing until an unpairing: its session, heartbeat and remote
 * commands, theme and layout, registry and libraries, and the provider tree around the screens.
 */
export function PairedApp({ identity, capability, onUnpaired }: PairedAppProps) {
  // The page's registry outlives a pairing: a station re-paired to another tenant starts from a fresh page.
  const reloading = useReloadOnTenantChange(identity.tenantId);
  const paired = useMemo(() => derivePairedServices(identity.services), [identity.services]);
  const [bus] = useState(createTopicEventBus);
  const guard = useMemo(() => createReauthGuard(capability, onUnpaired), [capability, onUnpaired]);
  const http = useMemo(
    () => buildHttpClient({ getAuthToken: getCurrentToken, onAuthFailure: createDeviceAuthFailureHook(guard, bus) }),
    [guard, bus],
  );
  const session = useOperatorSession(bus);
  const operatorAuthed = session.flags?.authenticated ?? false;
  const runtimeConfig = useMemo(
    () => buildPairedRuntimeConfig(identity, paired, operatorAuthed ? getOperatorId() : null),
    [identity, paired, operatorAuthed],
  );
  useStationOutbox(runtimeConfig, bus);

  const { boot, bootGeneration, forceReload } = usePairedBoot(identity, paired.configManagerUrl);
  useDeviceLink({ heartbeatUrl: paired.heartbeatUrl, capability, guard, bus, onForceReload: forceReload });
  const registryEntries = useRegistryEntries({
    ready: boot.kind === 'ready',
    bootGeneration,
    mfeRegistryUrl: paired.mfeRegistryUrl,
    origin: paired.origin,
  });
  const [defaultTitle] = useState(() => document.title);
  const { pushToast } = useShellErrors();
  useDataImport({
    operatorAuthed,
    entries: registryEntries,
    services: paired.services,
    origin: paired.origin,
    onSettled: (report) => {
      // Only the import a fresh login waits for ends a data sync; the others revalidate quietly.
      const controller = session.controller;
      if (!controller || controller.flags().dataSynced) return;
      controller.markDataSynced();
      pushToast(dataImportToast(report));
    },
  });
  const dataSyncing = operatorAuthed && session.flags?.dataSynced === false;

  const security = session.controller?.security;
  if (reloading || boot.kind === 'loading' || (boot.kind === 'ready' && registryEntries.length === 0) || !security) {
    return (
      <PairedStationMark>
        <PairedLoadingScreen />
      </PairedStationMark>
    );
  }

  return (
    <PairedStationMark>
      <RuntimeConfigProvider value={runtimeConfig}>
        {operatorAuthed ? (
          <FsmSyncBinder registry={deskhostCapabilityRegistry} eventbus={deskhostPlatformEventBus} configManagerUrl={paired.configManagerUrl} />
        ) : null}
        <HttpClientProvider client={http}>
          <EventBusProvider bus={bus}>
            <UserspaceProvider userspace={anonymousUserspace}>
              <SecurityProvider security={security}>
                {boot.kind === 'ready' ? (
                  <ThemeProvider tokens={boot.tokens}>
                    <GlobalPlaceholderStyles tokens={boot.tokens} />
                    <ConfirmProvider>
                      <LayoutProvider layout={boot.layout}>
                        <OrientationProvider orientation="landscape">
                          <ShellThemedMessageStack />
                          <DeskhostTelemetryProvider>
                            <DeskhostAccessGate access={boot.access} authenticated={operatorAuthed} ready={session.flags?.ready ?? false}>
                              {dataSyncing ? (
                                <DataSyncScreen />
                              ) : (
                                <ShellScreenHost
                                  screens={boot.screens}
                                  mfeList={registryEntries}
                                  themeId={identity.themeId}
                                  layoutId={identity.layoutId}
                                  baseTitle={defaultTitle}
                                />
                              )}
                            </DeskhostAccessGate>
                          </DeskhostTelemetryProvider>
                        </OrientationProvider>
                      </LayoutProvider>
                    </ConfirmProvider>
                  </ThemeProvider>
                ) : (
                  <div data-testid="paired-error" style={{ padding: 24, color: '#dc2626' }}>
                    Falha: {boot.message}
                  </div>
                )}
              </SecurityProvider>
            </UserspaceProvider>
          </EventBusProvider>
        </HttpClientProvider>
      </RuntimeConfigProvider>
    </PairedStationMark>
  );
}
