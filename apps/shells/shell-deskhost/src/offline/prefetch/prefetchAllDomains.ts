import { resolveServiceUrl, type ICacheCapability } from '@mfe/interface';
import { toMfeProxyUrl } from '@mfe/mfe-loader';
import type { MfeEntry } from '@mfe/mfe-registry';
import { createSqliteCacheCapability } from '../../cache/createSqliteCacheCapability';
import { getCurrentToken } from '../../station/auth/sessionService';
import { functionalListKey, OFFLINE_CACHE_HEADER, OFFLINE_COLLECTIONS } from '../offlineCollections';
import { functionalPrefetchPlan, type PlannedRequest } from './functionalPrefetchPlan';
import { DEFAULT_IMPORT_LIMITS, startImportDeadline, type ImportDeadline, type ImportLimits } from './importDeadline';
import { isCompleteImport, partialImportLine, prefetchLogLine, type PrefetchReport } from './prefetchReport';

export interface PrefetchOptions {
  /** The tenant origin: services the map does not name are reached under "{origin}/__service/{id}". */
  serviceOrigin?: string | null;
  /** Default: the page's fetch at call time (so the offline HTTP cache sees the GETs). */
  fetch?: typeof fetch;
  cache?: ICacheCapability;
  /** The session's current token, if any. */
  token?: () => string | null;
  limits?: ImportLimits;
  now?: () => number;
  log?: Pick<Console, 'info' | 'warn'>;
}

const ABSOLUTE_HTTP = /^https?:\/\//i;

interface ImportAnswer {
  ok: boolean;
  text: string;
  /** An old copy answered in the server's place (offline HTTP cache, proxy disk copy): nothing was imported. */
  stored: boolean;
}

interface ImportRun {
  report: PrefetchReport;
  get(url: string, headers?: Record<string, string>): Promise<ImportAnswer>;
}

function answeredFromStoredCopy(answer: Response): boolean {
  return answer.headers.get(OFFLINE_CACHE_HEADER) === '1' || answer.headers.get('x-mfe-proxy-cache') === 'disk-fallback';
}

/** One bounded GET: the answer's status and whole body; rejects when none came in time. */
function boundedGet(fetchFn: typeof fetch, deadline: ImportDeadline): ImportRun['get'] {
  return async (url, headers) => {
    const request = deadline.request();
    try {
      const answer = await fetchFn(url, { method: 'GET', headers, signal: request.signal });
      return { ok: answer.ok, text: await answer.text(), stored: answeredFromStoredCopy(answer) };
    } finally {
      request.done();
    }
  };
}

function parsed(text: string): unknown {
  return JSON.parse(text) as unknown;
}

async function prefetchOperation(run: ImportRun, request: PlannedRequest, domain: unknown, token: string | null, cache: ICacheCapability) {
  let answer: ImportAnswer;
  try {
    answer = await run.get(request.url, token ? { Authorization: `Bearer ${token}` } : undefined);
  } catch {
    run.report.unanswered += 1;
    return;
  }
  if (answer.stored) {
    run.report.unanswered += 1;
    return;
  }
  if (!answer.ok) {
    run.report.failures += 1;
    return;
  }
  run.report.lists += 1;
  if (request.operationId !== 'list' || typeof domain !== 'string' || domain === '') return;
  try {
    const list = parsed(answer.text);
    if (Array.isArray(list)) await cache.set(OFFLINE_COLLECTIONS.functionalLists, functionalListKey(domain), list);
  } catch {
    // A list that cannot be kept leaves the domain to the offline HTTP cache.
  }
}

async function prefetchDomain(
  run: ImportRun,
  entry: MfeEntry,
  serviceBase: (serviceId: string) => string | null,
  token: string | null,
  cache: ICacheCapability,
  log: PrefetchOptions['log'],
) {
  let config: unknown;
  try {
    const answer = await run.get(entry.remoteUrl);
    // A stored copy means the server was not reached: as a network error.
    if (!answer.ok || answer.stored) {
      run.report.failures += 1;
      return;
    }
    run.report.configs += 1;
    config = parsed(answer.text);
  } catch {
    run.report.failures += 1;
    return;
  }
  const plan = functionalPrefetchPlan(config, serviceBase);
  if (!plan) return;
  if (plan === 'unknownService') {
    // The domain's lists cannot be imported: the import is not complete.
    run.report.failures += 1;
    log?.warn(`[shell-deskhost][offline] "${entry.id}": serviço desconhecido, listas não importadas`);
    return;
  }
  if (plan.refused.length > 0) {
    run.report.failures += plan.refused.length;
    log?.warn(`[shell-deskhost][offline] operações de "${entry.id}" recusadas (caminho fora do serviço): ${plan.refused.join(', ')}`);
  }
  const domain = (config as { domain?: unknown }).domain;
  await Promise.all(plan.requests.map((request) => prefetchOperation(run, request, domain, token, cache)));
}

async function prefetchBundle(run: ImportRun, entry: MfeEntry) {
  try {
    const answer = await run.get(toMfeProxyUrl(entry.remoteUrl));
    if (answer.ok && !answer.stored) run.report.bundles += 1;
    else run.report.failures += 1;
  } catch {
    run.report.failures += 1;
  }
}

/**
 * The data import after an operator login: every functional domain's configuration and its
 * unparameterised lists (so they land in the offline HTTP cache, and each domain's unfiltered
 * list in "functional-lists"), then every remote bundle through the proxy (so the host keeps its
 * disk copy). Each request and the whole import have a time limit; the import resolves with
 * what it did by then and never rejects. An answer from a stored copy (the offline HTTP cache,
 * the proxy's disk copy) imports nothing and counts as the server not reached. A report that is
 * not complete (`isCompleteImport`) is logged as partial.
 */
export async function prefetchAllDomains(entries: readonly MfeEntry[], services: Record<string, string>, options: PrefetchOptions = {}): Promise<PrefetchReport> {
  const fetchFn = options.fetch ?? ((input: RequestInfo | URL, init?: RequestInit) => globalThis.fetch(input, init));
  const cache = options.cache ?? createSqliteCacheCapability();
  const now = options.now ?? Date.now;
  const log = options.log ?? console;
  const startedAt = now();
  const deadline = startImportDeadline(options.limits ?? DEFAULT_IMPORT_LIMITS);
  const report: PrefetchReport = { configs: 0, lists: 0, bundles: 0, failures: 0, unanswered: 0, timedOut: false, elapsedMs: 0 };
  const run: ImportRun = { report, get: boundedGet(fetchFn, deadline) };
  const token = (options.token ?? getCurrentToken)();
  const serviceBase = (serviceId: string) => resolveServiceUrl({ services, serviceOrigin: options.serviceOrigin ?? undefined }, serviceId);

  const phases = (async () => {
    const functional = entries.filter((entry) => entry.kind === 'functional' && entry.remoteUrl);
    await Promise.all(functional.map((entry) => prefetchDomain(run, entry, serviceBase, token, cache, log)));
    const bundles = entries.filter((entry) => entry.remoteName && ABSOLUTE_HTTP.test(entry.remoteUrl ?? ''));
    await Promise.all(bundles.map((entry) => prefetchBundle(run, entry)));
  })();
  const finished = await Promise.race([phases.then(() => true), deadline.expired.then(() => false)]);
  deadline.stop();

  // A copy: requests still settling after the time limit no longer change what is reported.
  const outcome: PrefetchReport = { ...report, timedOut: !finished, elapsedMs: Math.round(now() - startedAt) };
  log.info(prefetchLogLine(outcome));
  if (!isCompleteImport(outcome)) log.warn(partialImportLine(outcome));
  return outcome;
}
