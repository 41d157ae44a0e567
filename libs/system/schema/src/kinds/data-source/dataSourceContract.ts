import { quoteJson } from '../../diagnostics/quoteJson';
import type { SchemaContext, SchemaNode } from '../../model/schemaTypes';
import { buildOfflineCacheKeys, offlineCacheOwnerOf } from '../../offline/offlineCacheKeys';
import { parseCachePolicy } from '../../offline/cachePolicy';
import type { CachePolicy } from '../../offline/offlineTypes';
import { resolveEndpoint } from '../../resolve/resolveEndpoint';
import { resolveText } from '../../resolve/derivedResolvers';
import { resolveValue } from '../../resolve/resolveValue';
import { member } from '../nodeMembers';
import { lintBranchWithoutAction } from './branchLint';
import { isQueryRecord, mergeQuery, toQueryString, type QueryRecord } from './requestQuery';

export const DEFAULT_DATA_TIMEOUT_MS = 15000;

/** A data-source as its stateful part runs it: every declaration checked and resolved. */
export interface DataSourceConfig {
  serviceId: string;
  endpoint: string;
  declaredQuery: QueryRecord;
  forwardedQuery: QueryRecord | null;
  /** The page size when the source pages. */
  pageSize: number | undefined;
  id: string | undefined;
  as: string | undefined;
  policy: CachePolicy | null;
  /** The store keys; the exact key also says which source shown data belongs to. */
  key: string;
  fallbackKey: string | undefined;
  timeoutMs: number;
  prefetch: boolean;
  /** Serialised source identity: a change restarts from page one. */
  identity: string;
  branches: { children: unknown[]; empty: unknown[]; offline: unknown[]; loading: unknown[]; error: unknown[] };
}

function list(value: unknown): unknown[] {
  return Array.isArray(value) ? value : [];
}

function parseTimeout(raw: unknown): number {
  if (raw === undefined) return DEFAULT_DATA_TIMEOUT_MS;
  if (typeof raw !== 'number' || !Number.isFinite(raw) || raw <= 0) {
    throw new Error(
      `nó 'data-source' com 'timeoutMs' inválido (${JSON.stringify(raw) ?? String(raw)}) — precisa ser um número de MILISSEGUNDOS maior que zero (quanto tempo esperar antes de desistir da busca). Ausente = 15000ms.`,
    );
  }
  return raw;
}

function parseStrictBranches(raw: unknown, ctx: SchemaContext): boolean {
  if (raw === undefined) return ctx.strictBranches === true;
  if (typeof raw !== 'boolean') {
    throw new Error(
      `nó 'data-source' com 'strictBranches' inválido (${JSON.stringify(raw) ?? String(raw)}) — precisa ser booleano (true = ramo 'error'/'offline'/'empty' sem NENHUMA saída derruba o nó; ausente = herda do host/layout).`,
    );
  }
  return raw;
}

/** The declared query resolved: a plain record with each value resolved; nothing gives {}. */
export function resolveDeclaredQuery(raw: unknown, ctx: SchemaContext): QueryRecord {
  const resolved = resolveValue(raw, ctx);
  if (resolved === null || resolved === undefined) return {};
  if (!isQueryRecord(resolved)) {
    throw new Error(`nó 'data-source' com 'query' inválido — precisa resolver para um objeto plano (recebido ${quoteJson(raw, 120)}).`);
  }
  const query: QueryRecord = {};
  for (const [name, value] of Object.entries(resolved)) query[name] = resolveValue(value, ctx);
  return query;
}

/**
 * Checks a data-source node in the documented order and resolves what its stateful part needs.
 * Every failure throws, so the node fails alone at render.
 */
export function readDataSourceContract(node: SchemaNode, ctx: SchemaContext): DataSourceConfig {
  const serviceId = resolveText(member(node, 'serviceId'), ctx);
  const endpoint = resolveEndpoint(member(node, 'endpoint'), ctx);
  const branches = {
    children: list(member(node, 'children')),
    empty: list(member(node, 'empty')),
    offline: list(member(node, 'offline')),
    loading: list(member(node, 'loading')),
    error: list(member(node, 'error')),
  };
  const paging = member(node, 'loadMore') === true;
  const prefetch = member(node, 'prefetch') === true;
  const id = resolveText(member(node, 'id'), ctx) || undefined;
  const as = resolveText(member(node, 'as'), ctx) || undefined;

  const missing: string[] = [];
  if (!serviceId) missing.push('serviceId');
  if (!endpoint) missing.push('endpoint');
  if (!prefetch) {
    if (branches.children.length === 0) missing.push('children');
    if (branches.offline.length === 0) missing.push('offline');
    if (branches.empty.length === 0) missing.push('empty');
  }
  if (missing.length > 0 || !serviceId || !endpoint) {
    throw new Error(
      `nó 'data-source' com contrato incompleto — faltam: ${missing.join(', ')}. Contrato: { type: 'data-source', serviceId, endpoint, children: [...], offline: [...], empty: [...] } ('offline' e 'empty' são OBRIGATÓRIOS: uma tela que só desenha depois da rede não pode virar tela vazia sem rede, e uma busca bem-sucedida sem resultado precisa de um estado próprio, não a lista vazia calada).`,
    );
  }
  const policy = parseCachePolicy(member(node, 'cache'), member(node, 'cacheJustification'), 'data-source');
  const timeoutMs = parseTimeout(member(node, 'timeoutMs'));
  if (!prefetch && policy === null && branches.error.length === 0) {
    throw new Error(
      "nó 'data-source' com 'cache: false' e sem 'error' — sem armazém não existe snapshot para servir quando o servidor falha, então o ramo `error` é a ÚNICA coisa que sobra para desenhar. Declare 'error' (com uma ação de tentar de novo ou de voltar) ou adote uma política `cache`.",
    );
  }
  const strict = parseStrictBranches(member(node, 'strictBranches'), ctx);
  const rawId = member(node, 'id');
  const label = typeof rawId === 'string' && !rawId.includes('$') ? `'${rawId}'` : `'${serviceId}${endpoint}'`;
  for (const name of ['offline', 'empty', 'error'] as const) lintBranchWithoutAction(name, branches[name], label, strict);
  const cacheKey = policy?.keyRaw === undefined ? undefined : resolveText(policy.keyRaw, ctx);

  if (prefetch) {
    if (policy === null) {
      throw new Error(
        "nó 'data-source' com 'prefetch: true' e 'cache: false' — contradição: pré-download existe para ENCHER o armazém, e este nó declarou que não guarda nada. Declare a política `cache` ou remova o prefetch.",
      );
    }
    const declared = (['children', 'offline', 'empty', 'loading', 'error'] as const).filter((name) => branches[name].length > 0) as string[];
    if (as !== undefined) declared.push('as');
    if (member(node, 'announce') !== undefined) declared.push('announce');
    if (declared.length > 0) {
      throw new Error(
        `nó 'data-source' com 'prefetch: true' não pode declarar: ${declared.join(', ')}. Um nó de pré-download NÃO desenha e NÃO publica escopo (\`$data\`/\`$ds\`) — ele só busca e grava no armazém, para que a tela de destino (mesmo serviço + endpoint + query + \`cache.key\`) abra cheia sem rede. Quem precisa desenhar o resultado usa um \`data-source\` normal.`,
      );
    }
  }

  const declaredQuery = resolveDeclaredQuery(member(node, 'query'), ctx);
  let pageSize: number | undefined;
  if (paging) {
    pageSize = Number(declaredQuery.pageSize);
    if (!Number.isFinite(pageSize) || pageSize <= 0) {
      throw new Error(
        "nó 'data-source' com 'loadMore: true' exige 'query.pageSize' numérico (> 0) declarado — é o incremento de 'skip' a cada `$data.loadMore()`.",
      );
    }
  }
  if (!ctx.services) {
    throw new Error(
      "nó 'data-source' sem 'ctx.services' — o host (shell) precisa injetar um resolvedor de cliente por serviço no SchemaContext ('SchemaContext.services', ver `types`); sem ele o nó não tem como buscar dado nenhum.",
    );
  }
  const forwardedQuery = member(node, 'forwardQuery') === true ? { ...(ctx.location?.query ?? {}) } : null;
  const firstPage = toQueryString(mergeQuery(declaredQuery, forwardedQuery, pageSize === undefined ? undefined : { skip: 0, pageSize }));
  const keys = buildOfflineCacheKeys({ ...offlineCacheOwnerOf(ctx), serviceId, endpoint, query: firstPage, key: cacheKey });
  return {
    serviceId,
    endpoint,
    declaredQuery,
    forwardedQuery,
    pageSize,
    id,
    as,
    policy,
    key: keys.key,
    fallbackKey: keys.fallbackKey,
    timeoutMs,
    prefetch,
    identity: JSON.stringify({ serviceId, endpoint, declaredQuery, forwardedQuery }),
    branches,
  };
}

/** The GET path of one page: the endpoint and the merged query, with `skip` for a paging source. */
export function requestPath(config: DataSourceConfig, skip: number): string {
  const extra = config.pageSize === undefined ? undefined : { skip, pageSize: config.pageSize };
  return `${config.endpoint}${toQueryString(mergeQuery(config.declaredQuery, config.forwardedQuery, extra))}`;
}
