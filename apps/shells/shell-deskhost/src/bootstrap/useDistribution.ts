import type { Distribution } from '@mfe/mfe-registry';
import { shellErrorMessage } from '@mfe/shell-messages/error-message';
import { useEffect, useState } from 'react';
import { loadDistribution } from './loadDistribution';

export type DistributionStage =
  | { status: 'loading' }
  | { status: 'failed'; message: string }
  | { status: 'ready'; distribution: Distribution };

/**
 * Loads the distribution once for the component's life. Both outcomes are final; a result that
 * arrives after unmounting is dropped.
 */
export function useDistribution(): DistributionStage {
  const [stage, setStage] = useState<DistributionStage>({ status: 'loading' });
  useEffect(() => {
    let mounted = true;
    loadDistribution().then(
      (distribution) => {
        if (mounted) setStage({ status: 'ready', distribution });
      },
      (error: unknown) => {
        console.error('[shell-deskhost] distribution.json:', error);
        if (mounted) setStage({ status: 'failed', message: shellErrorMessage(error) });
      },
    );
    return () => {
      mounted = false;
    };
  }, []);
  return stage;
}
