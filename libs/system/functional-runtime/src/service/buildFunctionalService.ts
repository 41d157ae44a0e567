import { CLIENT_REQUEST_ID_FIELD, createClientRequestId, parseOfflineWritePolicy, type OfflineWritePolicy } from '@mfe/interface';
import type { FunctionalOperation } from '../config/functionalConfig';
import {
  OfflineWriteBlockedError,
  type FunctionalOperationCallable,
  type FunctionalService,
  type FunctionalServiceClient,
  type FunctionalWriteQueue,
  type QueuedWriteResult,
} from './functionalServiceTypes';
import { buildOperationPath, buildOperationQuery } from './operationUrl';

/** The reserved list parameter that asks for the total in "X-Total-Count"; never sent itself. */
export const TOTAL_FROM_HEADER_PARAM = '$totalFromHeader';

function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

function shapeOf(value: unknown): string {
  if (isRecord(value)) return `objeto com chaves [${Object.keys(value).join(', ')}]`;
  return value === null ? 'null' : typeof value;
}

function readPolicy(id: string, operation: FunctionalOperation, writeQueue: FunctionalWriteQueue | undefined): OfflineWritePolicy | null {
  const policy = parseOfflineWritePolicy(operation.offline, operation.offlineMessage, `[functional-runtime] operation '${id}'`);
  if (!policy) return null;
  if (operation.method === 'GET') {
    throw new Error(
      `[functional-runtime] operation '${id}' é GET e declara 'offline' — política de LEITURA sem rede é 'cache' (nó data-source); 'offline' vale só para escrita (POST/PATCH/PUT/DELETE).`,
    );
  }
  if (!writeQueue) {
    throw new Error(
      `[functional-runtime] operation '${id}' declara 'offline: "${policy.mode}"' mas o host não injetou a fila de escrita (capability 'outbox' + sinal de rede). Sem ela a política declarada viraria no-op: a tela prometeria uma escrita guardada que ninguém guardou ('queue'), ou enviaria justamente o que disse que não enviaria ('block').`,
    );
  }
  return policy;
}

async function listWithHeaderTotal(client: FunctionalServiceClient, url: string, headers: Record<string, string>) {
  const { data, headers: answerHeaders } = await client.get(url, { parseAs: 'json-with-headers', headers });
  const items = data ?? [];
  if (!Array.isArray(items)) {
    throw new Error(
      `[functional-runtime] pagination.totalFrom='header' mas o corpo de '${url}' não é um array (recebido: ${shapeOf(items)}). Use totalFrom:'$.total' quando o backend devolve o envelope {items,total}.`,
    );
  }
  const header = answerHeaders.get('X-Total-Count');
  const total = header === null ? Number.NaN : Number(header);
  if (header === null || header.trim() === '' || !Number.isFinite(total)) {
    throw new Error(
      `[functional-runtime] pagination.totalFrom='header' mas a resposta de '${url}' não trouxe um 'X-Total-Count' numérico (recebido: ${header === null ? '<ausente>' : JSON.stringify(header)}). O backend precisa declarar esse header em toda resposta de list quando o screen usa totalFrom:'header'.`,
    );
  }
  return { items, total };
}

/** The body of a write: the params' `body`, else their `data`, else the params themselves. */
function writeBody(params: Record<string, unknown>): Record<string, unknown> | undefined {
  if (params.body !== undefined) return params.body as Record<string, unknown>;
  if (params.data !== undefined) return params.data as Record<string, unknown>;
  return Object.keys(params).length > 0 ? params : undefined;
}

function queuedBody(params: Record<string, unknown>): Record<string, unknown> {
  if (isRecord(params.body)) return { ...params.body };
  if (isRecord(params.data)) return { ...params.data };
  return { ...params };
}

/**
 * One callable per declared operation. Declaration errors (an offline policy on a read, or one
 * that nobody can honour) fail here, before any screen acts. Writes that may wait offline go to
 * the queue even online, so they reach the server in the order they were made.
 *
 * Only the method and the declared route are logged: parameters and bodies carry people's data
 * (names, documents, phone numbers) and the console goes to the host's log file.
 *
 * @example
 * const service = buildFunctionalService(config.operations, client, { 'x-tenant': 'brisko-demo' });
 * await service.get({ id: 'cus_1' }); // GET {base}/v1/customers/cus_1
 */
export function buildFunctionalService(
  operations: Record<string, FunctionalOperation>,
  client: FunctionalServiceClient,
  extraHeaders: Record<string, string> = {},
  resolveClient?: (serviceId: string) => FunctionalServiceClient,
  writeQueue?: FunctionalWriteQueue,
): FunctionalService {
  const service: FunctionalService = {};
  for (const [id, operation] of Object.entries(operations)) {
    const policy = readPolicy(id, operation, writeQueue);
    const callable: FunctionalOperationCallable = async (params = {}) => {
      const merged = { ...operation.defaultParams, ...params };
      const url = buildOperationPath(operation.path, merged) + buildOperationQuery(operation.queryParams, merged);
      const target = operation.serviceId && resolveClient ? resolveClient(operation.serviceId) : client;
      const headers = { ...extraHeaders };
      console.info('[functional-service]', operation.method, operation.path);

      if (operation.method === 'GET') {
        if (merged[TOTAL_FROM_HEADER_PARAM] === true) return listWithHeaderTotal(target, url, headers);
        return target.get(url, { parseAs: 'json', headers });
      }
      if (policy && writeQueue) {
        if (policy.mode === 'block') {
          if (!writeQueue.isOnline()) throw new OfflineWriteBlockedError(policy.message);
        } else {
          const clientRequestId = createClientRequestId();
          await writeQueue.enqueue({
            id: clientRequestId,
            serviceId: operation.serviceId ?? writeQueue.defaultServiceId,
            method: operation.method,
            path: url,
            body: { ...queuedBody(merged), [CLIENT_REQUEST_ID_FIELD]: clientRequestId },
          });
          const queued: QueuedWriteResult = { queued: true, clientRequestId };
          return queued;
        }
      }
      if (operation.method === 'DELETE') return target.request(url, { method: 'DELETE', parseAs: 'void', headers });
      return target.request(url, { method: operation.method, body: writeBody(merged), parseAs: 'json', headers });
    };
    service[id] = callable;
  }
  return service;
}
