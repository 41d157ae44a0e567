import { createWebOutboxCapability, outboxErrorMessage, type IEventBus, type RuntimeConfig } from '@mfe/interface';
import { TOPIC_BUS_TOPICS } from '@mfe/shell-runtime';
import { useEffect } from 'react';
import { installDeskhostOutboxSender, uninstallDeskhostOutboxSender } from './installDeskhostOutboxSender';

/**
 * The paired runtime's outbox: the sender follows the runtime configuration, the queue drains
 * again (at once, back-off aside) when an operator session is set or refreshed, and the sender
 * is removed when the runtime ends (an unpairing).
 */
export function useStationOutbox(config: RuntimeConfig, bus: IEventBus): void {
  useEffect(() => installDeskhostOutboxSender(config), [config]);
  useEffect(() => uninstallDeskhostOutboxSender, []);
  useEffect(() => {
    if (typeof indexedDB === 'undefined') return undefined;
    // After the session wiring has taken the new token (handlers run in subscription order).
    const resume = () =>
      void Promise.resolve()
        .then(() => createWebOutboxCapability().flush({ ignoreBackoff: true }))
        .catch((error: unknown) => console.error(`[outbox] drenagem falhou após o login (${outboxErrorMessage(error)})`));
    const unsubscribers = [bus.subscribe(TOPIC_BUS_TOPICS.authSessionSet, resume), bus.subscribe(TOPIC_BUS_TOPICS.authSessionRefreshed, resume)];
    return () => {
      for (const unsubscribe of unsubscribers) unsubscribe();
    };
  }, [bus]);
}
