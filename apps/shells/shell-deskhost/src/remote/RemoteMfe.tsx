import { Suspense, useEffect, useState, type ReactNode } from 'react';
import { loadRemoteEntryClient, type LoadedFeature } from '@mfe/mfe-loader';
import type { MfeEntry } from '@mfe/mfe-registry';
import { FeatureModuleRenderer } from './FeatureModuleRenderer';
import { ShellMfeErrorBoundary } from './ShellMfeErrorBoundary';

export interface RemoteMfeProps {
  entry: MfeEntry;
  fallback?: ReactNode;
  /** A feature already loaded (by the caller), rendered at once. */
  preloaded?: LoadedFeature;
  initialFeatureProps?: Record<string, unknown>;
  /** Shows neither the loading text nor the error text. */
  quiet?: boolean;
}

type LoadState = { status: 'loading' } | { status: 'loaded'; feature: LoadedFeature } | { status: 'failed'; message: string };

function LoadedRemote({ entry, feature, featureProps }: { entry: MfeEntry; feature: LoadedFeature; featureProps?: Record<string, unknown> }) {
  return (
    <ShellMfeErrorBoundary label={entry.label}>
      <FeatureModuleRenderer module={feature.module} featureProps={featureProps} />
    </ShellMfeErrorBoundary>
  );
}

function RemoteLoader({ entry, fallback, initialFeatureProps, quiet }: RemoteMfeProps) {
  const [state, setState] = useState<LoadState>({ status: 'loading' });
  const { remoteUrl, remoteName, modulePath } = entry;

  useEffect(() => {
    let current = true;
    setState({ status: 'loading' });
    loadRemoteEntryClient(entry).then(
      (feature) => {
        if (current) setState({ status: 'loaded', feature });
      },
      (error: unknown) => {
        if (!current) return;
        console.error(`[shell-web] loadRemoteEntryClient failed for "${entry.id}":`, error);
        setState({ status: 'failed', message: error instanceof Error ? error.message : String(error) });
      },
    );
    return () => {
      // A result for a feature that was replaced or removed meanwhile is dropped.
      current = false;
    };
    // The load follows the remote's address only; the rest of the entry is read when it starts.
  }, [remoteUrl, remoteName, modulePath]);

  if (state.status === 'loaded') return <LoadedRemote entry={entry} feature={state.feature} featureProps={initialFeatureProps} />;
  if (quiet) return null;
  if (state.status === 'failed') {
    return (
      <div style={{ padding: 16, color: '#c00' }}>{`Erro ao carregar ${entry.label}: ${state.message}`}</div>
    );
  }
  return <>{fallback ?? `Carregando ${entry.label}...`}</>;
}

/** Renders a remote feature: loading, failure in place, and crashes contained with one toast. */
export function RemoteMfe(props: RemoteMfeProps) {
  const { entry, preloaded, initialFeatureProps, quiet, fallback } = props;
  if (preloaded) return <LoadedRemote entry={entry} feature={preloaded} featureProps={initialFeatureProps} />;
  // Keyed by the remote's address: another feature in the same place starts from scratch
  // instead of showing the previous module with the new props.
  const key = `${entry.remoteUrl}::${entry.remoteName}::${entry.modulePath}`;
  return (
    <Suspense fallback={quiet ? null : (fallback ?? `Carregando ${entry.label}...`)}>
      <RemoteLoader key={key} {...props} />
    </Suspense>
  );
}
