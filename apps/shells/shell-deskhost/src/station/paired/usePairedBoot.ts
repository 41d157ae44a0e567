import type { PairedIdentity } from '@mfe/pairing';
import { shellErrorMessage, useShellErrors } from '@mfe/shell-messages';
import { useCallback, useEffect, useState } from 'react';
import { getPersistentShellStorage } from '../../cache/persistentShellStorage';
import { deskhostCapabilityRegistry } from '../pageCapabilities';
import { bootOkLogParts, loadPairedTheme, type PairedTheme } from './loadPairedTheme';
import { pairedLocalFactories } from './pairedLocalFactories';
import { BOOT_FATAL_KEY, SERVICES_FATAL, SERVICES_FATAL_KEY, bootFailureFatal } from './pairedFatalErrors';

/** Where the paired runtime's boot stands. */
export type PairedBoot = { kind: 'loading' } | ({ kind: 'ready' } & PairedTheme) | { kind: 'error'; message: string };

export interface PairedBootState {
  boot: PairedBoot;
  /** Counts forced reloads; every change loads theme, layout and registry again. */
  bootGeneration: number;
  /** Back to loading, and load everything again. */
  forceReload: () => void;
}

/**
 * Theme and layout of the paired station, loaded whenever the config-manager URL, the theme, the
 * layout or the boot generation change. A result that arrives after its inputs changed, or after
 * the runtime ended, is dropped.
 */
export function usePairedBoot(identity: PairedIdentity, configManagerUrl: string | undefined): PairedBootState {
  const { setFatal, clearFatalIfKey } = useShellErrors();
  const [boot, setBoot] = useState<PairedBoot>({ kind: 'loading' });
  const [bootGeneration, setBootGeneration] = useState(0);
  const { themeId, layoutId, tenantId } = identity;

  const forceReload = useCallback(() => {
    setBoot({ kind: 'loading' });
    setBootGeneration((generation) => generation + 1);
  }, []);

  useEffect(() => {
    setBoot({ kind: 'loading' });
    if (!configManagerUrl) {
      setFatal(SERVICES_FATAL);
      return undefined;
    }
    let cancelled = false;
    loadPairedTheme({
      configManagerUrl,
      themeId,
      layoutId,
      storage: getPersistentShellStorage(),
      registry: deskhostCapabilityRegistry,
      localFactories: pairedLocalFactories,
    }).then(
      (theme) => {
        if (cancelled) return;
        setBoot({ kind: 'ready', ...theme });
        clearFatalIfKey(SERVICES_FATAL_KEY);
        clearFatalIfKey(BOOT_FATAL_KEY);
        console.info(...bootOkLogParts(themeId, layoutId, theme));
      },
      (error: unknown) => {
        if (cancelled) return;
        const message = shellErrorMessage(error);
        console.error('[shell-deskhost] BOOT ERROR (paired)', message);
        setBoot({ kind: 'error', message });
        setFatal(bootFailureFatal(message, { tenantId, themeId, layoutId }));
      },
    );
    return () => {
      cancelled = true;
    };
  }, [configManagerUrl, themeId, layoutId, bootGeneration, tenantId, setFatal, clearFatalIfKey]);

  return { boot, bootGeneration, forceReload };
}
