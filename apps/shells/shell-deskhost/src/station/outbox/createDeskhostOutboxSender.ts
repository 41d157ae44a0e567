import {
  createServiceClient,
  isPlainObject,
  MfeHttpError,
  OutboxSendError,
  resolveServicePath,
  resolveServiceUrl,
  type HttpMethod,
  type IHttpClient,
  type OutboxSender,
  type RuntimeConfig,
} from '@mfe/interface';
import { outboxSubjectTenant } from './outboxSubject';

const WRITE_METHODS: ReadonlySet<string> = new Set<HttpMethod>(['POST', 'PUT', 'PATCH', 'DELETE']);

/** An absolute URL, a network-path ("//host") or a backslash form a web view reads as one. */
function leavesService(path: string): boolean {
  return /^[a-z][a-z\d+.-]*:/i.test(path) || /^[\\/][\\/]/.test(path);
}

function refuse(message: string): never {
  throw new OutboxSendError(message, { permanent: true });
}

/**
 * Sends one queued write as an authenticated call to its service under this tenant's runtime
 * configuration. What resending cannot mend (a write of another tenant, an invalid method, an
 * unusable body, a path that would leave the service) fails as permanent; a 401 is transient, so
 * the write waits in order for a new login instead of failing for good. The engine's signal
 * aborts the request once the send ran out of time.
 */
export function createDeskhostOutboxSender(http: IHttpClient, config: RuntimeConfig): OutboxSender {
  const tenantId = config.identity?.tenantId ?? null;
  return async (operation, options) => {
    const { id, serviceId, path, body } = operation;
    const writtenFor = outboxSubjectTenant(operation.subject);
    if (writtenFor !== undefined && writtenFor !== tenantId) {
      refuse(`[outbox] escrita feita para o tenant '${writtenFor}' não sai pelo tenant '${tenantId}' (op=${id}).`);
    }
    const base = resolveServiceUrl(config, serviceId);
    if (!base) {
      throw new Error(`[outbox] serviço '${serviceId}' não configurado no runtime deste tenant — a escrita enfileirada não tem para onde ir (op=${id}).`);
    }
    const method = typeof operation.method === 'string' ? operation.method.toUpperCase() : '';
    if (!WRITE_METHODS.has(method)) refuse(`[outbox] método '${String(operation.method)}' inválido numa escrita enfileirada (op=${id}).`);
    if (body !== undefined && body !== null && !isPlainObject(body) && !Array.isArray(body)) {
      refuse(`[outbox] corpo de escrita enfileirada precisa ser objeto ou lista (op=${id}).`);
    }
    if (typeof path !== 'string' || leavesService(path) || new URL(resolveServicePath(base, path)).origin !== new URL(base).origin) {
      refuse(`[outbox] caminho de escrita enfileirada fora do serviço '${serviceId}' — recusado para não levar o token a outro endereço (op=${id}).`);
    }
    try {
      await createServiceClient(http, base).request(path, { method: method as HttpMethod, body: body as never, parseAs: 'void', signal: options?.signal });
    } catch (error) {
      if (error instanceof MfeHttpError && error.status === 401) {
        throw new OutboxSendError(error.message, { permanent: false, status: 401, cause: error });
      }
      throw error;
    }
  };
}
