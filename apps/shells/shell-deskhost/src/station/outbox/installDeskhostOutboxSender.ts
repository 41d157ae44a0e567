import {
  configureWebOutboxSender,
  configureWebOutboxSubject,
  createWebOutboxCapability,
  outboxErrorMessage,
  type IHttpClient,
  type RuntimeConfig,
} from '@mfe/interface';
import { getOperatorId } from '../auth/sessionService';
import { createDeskhostOutboxSender } from './createDeskhostOutboxSender';
import { createSessionHttpClientForOutbox } from './createSessionHttpClientForOutbox';
import { outboxSubjectTenant, stationOutboxSubject } from './outboxSubject';

function hasIndexedDb(): boolean {
  return typeof indexedDB !== 'undefined' && indexedDB !== null;
}

/** What a write of another tenant shows once the station is paired elsewhere. */
export function foreignTenantMessage(tenantId: string | null): string {
  return `[outbox] escrita feita com a estação pareada a outro tenant — não será enviada ao tenant '${tenantId}'. Ela continua guardada e sai por retry se a estação voltar ao tenant dela.`;
}

/**
 * Points the page's outbox at this paired runtime: the subject is this tenant and the logged-in
 * operator, writes go out through a client of their own, and writes made for another tenant are
 * marked failed (kept, never sent). Called again whenever the runtime configuration changes.
 */
export function installDeskhostOutboxSender(config: RuntimeConfig, client?: IHttpClient): void {
  const tenantId = config.identity?.tenantId ?? null;
  configureWebOutboxSubject(() => stationOutboxSubject(tenantId, getOperatorId()));
  const sender = createDeskhostOutboxSender(client ?? createSessionHttpClientForOutbox(), config);
  if (!hasIndexedDb()) {
    configureWebOutboxSender(sender);
    return;
  }
  const outbox = createWebOutboxCapability();
  outbox
    .holdBack((record) => {
      const writtenFor = outboxSubjectTenant(record.subject);
      return writtenFor !== undefined && writtenFor !== tenantId;
    }, foreignTenantMessage(tenantId))
    .catch((error: unknown) => console.error(`[outbox] falha marcando escritas de outro tenant (${outboxErrorMessage(error)})`));
  // Setting the sender starts a drain.
  configureWebOutboxSender(sender);
}

/**
 * The station unpaired: nothing more leaves the queue until a paired runtime installs again. The
 * subject stays that of the last tenant, so a write still made meanwhile is kept as that tenant's.
 */
export function uninstallDeskhostOutboxSender(): void {
  configureWebOutboxSender(null);
}
