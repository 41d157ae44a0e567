import type { Distribution } from '@mfe/mfe-registry';
import { usePairing, type PairedIdentity, type QRPayload } from '@mfe/pairing';
import { useCallback, useEffect, useRef, useState, type CSSProperties } from 'react';
import { keepOfflineDataToTenant } from '../../offline/offlineDataStores';
import { syncSessionToken } from '../auth/sessionService';
import { PAIRING_ALREADY_RUNNING } from './createDeskhostPairingCapability';
import { credentialsStore } from './credentialsStore';
import { isDeepLinkHandled, markDeepLinkHandled, watchDeepLinks } from './deepLinks';
import { PairingLinkConfirmation } from './PairingLinkConfirmation';
import { decodeQRString } from './pairingInput';
import { PairingScreen } from './PairingScreen';
import { pairingTargetOf, type PairingTarget } from './pairingTarget';

export type GatePhase = 'loading' | 'pairing-form' | 'pairing' | 'ready' | 'error';

/** A decoded pairing link waiting for the operator's answer. */
interface PendingLink {
  link: string;
  request: QRPayload;
  target: PairingTarget;
}

export interface BootstrapGateProps {
  onReady: (identity: PairedIdentity) => void;
  forceQR?: boolean;
  distribution?: Distribution;
}

const fullWindow: CSSProperties = {
  minHeight: '100dvh',
  display: 'flex',
  flexDirection: 'column',
  alignItems: 'center',
  justifyContent: 'center',
  background: '#0f172a',
  boxSizing: 'border-box',
  fontFamily: 'system-ui, -apple-system, Segoe UI, sans-serif',
};

function messageOf(error: unknown): string {
  return error instanceof Error ? error.message : String(error);
}

/**
 * Decides between the stored identity and the pairing form; pairs from the form, or from a deep
 * link once the operator has confirmed the tenant and server it names.
 */
export function BootstrapGate({ onReady, forceQR = false, distribution }: BootstrapGateProps) {
  const pairing = usePairing();
  const [phase, setPhase] = useState<GatePhase>(forceQR ? 'pairing-form' : 'loading');
  const [error, setError] = useState<string | null>(null);
  const [pendingLink, setPendingLink] = useState<PendingLink | null>(null);
  const mounted = useRef(true);
  const pairingInFlight = useRef(false);

  useEffect(() => {
    mounted.current = true;
    return () => {
      mounted.current = false;
    };
  }, []);

  useEffect(() => {
    let current = true;
    if (forceQR) {
      setPhase('pairing-form');
      return;
    }
    setPhase('loading');
    void (async () => {
      try {
        const session = await credentialsStore.load();
        if (!current) return;
        if (!session) {
          setPhase('pairing-form');
          return;
        }
        await syncSessionToken();
        await keepOfflineDataToTenant(session.identity.tenantId);
        onReady(session.identity);
        if (current) setPhase('ready');
      } catch (failure) {
        if (!current) return;
        setError(messageOf(failure));
        setPhase('error');
      }
    })();
    return () => {
      current = false;
    };
  }, [forceQR, onReady]);

  const runPairing = useCallback(
    async (request: QRPayload) => {
      try {
        const identity = await pairing.pair(request);
        await syncSessionToken();
        await keepOfflineDataToTenant(identity.tenantId);
        onReady(identity);
        if (mounted.current) setPhase('ready');
      } catch (failure) {
        if (mounted.current) {
          setError(messageOf(failure));
          setPhase('pairing-form');
        }
      } finally {
        pairingInFlight.current = false;
      }
    },
    [pairing, onReady],
  );

  /** Starts a pairing; false, with the message on screen, when one is already running. */
  const requestPairing = useCallback(
    (request: QRPayload): boolean => {
      // One pairing at a time: a deep link arriving meanwhile is reported, not raced.
      if (pairingInFlight.current) {
        setError(PAIRING_ALREADY_RUNNING);
        return false;
      }
      pairingInFlight.current = true;
      setPhase('pairing');
      setError(null);
      void runPairing(request);
      return true;
    },
    [runPairing],
  );

  useEffect(
    () =>
      watchDeepLinks((link) => {
        if (isDeepLinkHandled(link)) return;
        let request: QRPayload;
        try {
          request = decodeQRString(link);
        } catch (failure) {
          // The same text would fail the same way: it counts as handled.
          markDeepLinkHandled(link);
          setError(messageOf(failure));
          return;
        }
        // Shown for confirmation, not acted on: a cancelled link may come again. The same text
        // delivered again while it waits (at start and by a second launch) is the same question.
        setPendingLink((pending) => (pending?.link === link ? pending : { link, request, target: pairingTargetOf(request) }));
      }),
    [],
  );

  const confirmLink = () => {
    if (!pendingLink) return;
    // Refused while another pairing runs: the question stays on screen for a later answer.
    if (!requestPairing(pendingLink.request)) return;
    markDeepLinkHandled(pendingLink.link);
    setPendingLink(null);
  };

  if (pendingLink && phase !== 'loading') {
    return (
      <PairingLinkConfirmation
        target={pendingLink.target}
        busy={phase === 'pairing'}
        errorMsg={error}
        onConfirm={confirmLink}
        onCancel={() => setPendingLink(null)}
      />
    );
  }
  if (phase === 'loading') {
    return (
      <main data-testid="gate-loading" style={{ ...fullWindow, color: '#f1f5f9' }}>
        Verificando pareamento…
      </main>
    );
  }
  if (phase === 'error') {
    return (
      <main data-testid="gate-error" style={{ ...fullWindow, padding: 32, gap: 12 }}>
        <div style={{ color: '#f87171', fontSize: 18 }}>Erro no boot</div>
        <div style={{ color: '#e2e8f0', textAlign: 'center', maxWidth: 480 }}>{error}</div>
      </main>
    );
  }
  return (
    <PairingScreen
      onSubmit={(request) => void requestPairing(request)}
      errorMsg={error}
      busy={phase === 'pairing'}
      distribution={distribution}
    />
  );
}
