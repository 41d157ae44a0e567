import type { CapabilityManifest } from '../../capability';
import { createOutbox } from '../createOutbox';
import { defaultIsPermanentFailure, outboxErrorMessage } from '../outboxFailure';
import type { OutboxHandle, OutboxSender } from '../outboxTypes';
import { createWebOutboxStore } from './createWebOutboxStore';

export const INDEXEDDB_OUTBOX_MANIFEST: CapabilityManifest = Object.freeze({
  id: 'outbox-indexeddb',
  kind: 'outbox',
  version: '0.1.0',
  scope: 'forest',
}) as CapabilityManifest;

let pageOutbox: OutboxHandle | null = null;
let configuredSender: OutboxSender | null = null;
let configuredSubject: (() => string | null) | null = null;

function webViewOnline(): boolean {
  return typeof navigator === 'undefined' || navigator.onLine !== false;
}

function followWindowNetwork(listener: (online: boolean) => void): () => void {
  if (typeof window === 'undefined') return () => undefined;
  const online = () => listener(true);
  const offline = () => listener(false);
  window.addEventListener('online', online);
  window.addEventListener('offline', offline);
  return () => {
    window.removeEventListener('online', online);
    window.removeEventListener('offline', offline);
  };
}

/**
 * The page's one outbox over IndexedDB, created on the first call and returned by every later
 * call: one engine per page keeps a single order across the writes of every screen. It sends
 * nothing until the shell configures a sender.
 */
export function createWebOutboxCapability(): OutboxHandle {
  if (pageOutbox) return pageOutbox;
  if (typeof indexedDB === 'undefined' || !indexedDB) throw new Error('createWebOutboxCapability: indexedDB indisponível (não é browser)');
  pageOutbox = createOutbox({
    store: createWebOutboxStore(indexedDB),
    send: (operation, options) =>
      configuredSender
        ? configuredSender(operation, options)
        : Promise.reject(new Error('[outbox] envio ainda não configurado pelo app (shell sem cliente HTTP vivo).')),
    isOnline: () => configuredSender !== null && webViewOnline(),
    subscribeOnline: followWindowNetwork,
    currentSubject: () => (configuredSubject ? configuredSubject() : null),
    isPermanentFailure: defaultIsPermanentFailure,
  });
  return pageOutbox;
}

/** How the page's outbox learns who is authenticated; null returns to the single subject null. */
export function configureWebOutboxSubject(resolver: (() => string | null) | null): void {
  configuredSubject = resolver;
}

/** Sets (and starts draining with) or removes the page outbox's sender. */
export function configureWebOutboxSender(sender: OutboxSender | null): void {
  configuredSender = sender;
  if (sender && pageOutbox) {
    pageOutbox.flush().catch((error: unknown) => console.error(`[outbox] drenagem falhou ao ligar o envio (${outboxErrorMessage(error)})`));
  }
}
