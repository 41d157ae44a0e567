import { ApiError } from '../http/apiError';
import type { ApiRequest, ApiResult } from '../http/route';

/** Name of the body member that carries a write's idempotency id, the same on station and server. */
export const CLIENT_REQUEST_ID_FIELD = 'clientRequestId';

/** One write intention as the server saw it, however often it arrived. */
export interface RecordedWrite {
  clientRequestId: string;
  method: string;
  path: string;
  /** Status of the first answer, which every repeat receives again. */
  status: number;
  /** How often the write arrived; everything after the first is a duplicate. */
  receipts: number;
  firstAt: string;
  lastAt: string;
  result: ApiResult;
}

export interface IdempotencyLedger {
  /**
   * Runs a write once per `clientRequestId`. A repeat of a known id gets the first answer again
   * (with "Idempotent-Replayed: true") and is counted, never performed twice. Writes without an
   * id are simply performed. Server errors (5xx) are not remembered, so a retry can succeed.
   */
  perform(req: ApiRequest, write: () => ApiResult): ApiResult;
  list(): RecordedWrite[];
  clear(): void;
}

/** True for "crq_" followed by at least one character. */
export function isClientRequestId(value: unknown): value is string {
  return typeof value === 'string' && value.startsWith('crq_') && value.length > 4;
}

export function createIdempotencyLedger(options: { now?: () => number } = {}): IdempotencyLedger {
  const now = options.now ?? Date.now;
  const writes = new Map<string, RecordedWrite>();

  const remember = (id: string, req: ApiRequest, result: ApiResult) => {
    const at = new Date(now()).toISOString();
    writes.set(id, { clientRequestId: id, method: req.method, path: req.path, status: result.status, receipts: 1, firstAt: at, lastAt: at, result });
  };

  return {
    perform(req, write) {
      const id = clientRequestIdOf(req.body);
      if (id === null) return write();
      const prior = writes.get(id);
      if (prior) {
        if (prior.method !== req.method || prior.path !== req.path) {
          throw new ApiError(
            422,
            'idempotency-conflict',
            `clientRequestId ${id} já foi usado em ${prior.method} ${prior.path}; gere um novo para outra escrita.`,
          );
        }
        prior.receipts += 1;
        prior.lastAt = new Date(now()).toISOString();
        return { ...prior.result, headers: { ...prior.result.headers, 'Idempotent-Replayed': 'true' } };
      }
      let result: ApiResult;
      try {
        result = write();
      } catch (error) {
        if (error instanceof ApiError && error.status < 500) {
          remember(id, req, { status: error.status, json: { error: error.code, message: error.message } });
        }
        throw error;
      }
      if (result.status < 500) remember(id, req, result);
      return result;
    },
    list: () => [...writes.values()].map((w) => ({ ...w })),
    clear: () => writes.clear(),
  };
}

/** The body's idempotency id, null when it has none; 400 when it is present but malformed. */
function clientRequestIdOf(body: unknown): string | null {
  if (typeof body !== 'object' || body === null || !(CLIENT_REQUEST_ID_FIELD in body)) return null;
  const value = (body as Record<string, unknown>)[CLIENT_REQUEST_ID_FIELD];
  if (value === undefined || value === null) return null;
  if (!isClientRequestId(value)) {
    throw new ApiError(400, 'invalid-client-request-id', 'clientRequestId deve começar com "crq_".');
  }
  return value;
}
