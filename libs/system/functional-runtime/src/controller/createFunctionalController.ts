import type { ICacheCapability } from '@mfe/interface';
import type { FunctionalConfig } from '../config/functionalConfig';
import { getFieldType } from '../fields/fieldTypeRegistry';
import type { FunctionalService } from '../service/functionalServiceTypes';
import { validateField, validateFieldAsync } from '../validators/validateField';
import { extractErrorCode, extractErrorMessage } from './errorText';
import { FUNCTIONAL_LISTS_COLLECTION, listCacheKey, type FunctionalListCacheScope } from './listCacheKey';
import { classifyLoadFailure, isAccessRefusal } from './loadFailure';
import { buildListRequestParams, unwrapListResult, type FunctionalControllerPaginationRequest } from './pagination';
import { filterRows, initialDraft, primaryKeyText } from './rowsAndDrafts';

type Row = Record<string, unknown>;

/** What a screen reads of the controller; a new object after every change. */
export interface FunctionalControllerState {
  rows: Row[];
  filteredRows: Row[];
  searchQuery: string;
  selected: Row | null;
  selectedIds: string[];
  draft: Row | null;
  mode: string;
  busy: boolean;
  error: string | null;
  errorCode: string | null;
  total: number;
}

export interface FunctionalControllerOptions {
  config: FunctionalConfig | null;
  service: FunctionalService | null;
  /** The device cache, when the platform offers one. */
  cache?: ICacheCapability | null;
  /** Whose lists these are; without it lists are never cached. */
  cacheScope?: FunctionalListCacheScope | null;
  /** The current route query, read at every load. */
  routeQuery?: () => Record<string, unknown>;
}

export interface FunctionalControllerCore {
  getState(): FunctionalControllerState;
  subscribe(listener: () => void): () => void;
  load(): Promise<void>;
  setMode(mode: string): void;
  setDraft(patch: Row): void;
  resetDraft(): void;
  setSearch(query: string): void;
  select(id: string): Promise<void>;
  selectMany(ids: string[]): void;
  execute(operationId: string, params?: Row): Promise<unknown>;
  validateField(key: string, value: unknown): string | null;
  validateFieldAsync(key: string, value: unknown): Promise<string | null>;
  formatField(key: string, value: unknown): string;
  setPagination(request: FunctionalControllerPaginationRequest | null): void;
}

const LOAD_ERROR = 'Falha ao carregar os dados. Tente novamente.';
const EXECUTE_ERROR = 'Falha ao executar a operação. Tente novamente.';

function isRecord(value: unknown): value is Row {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

function shapeOf(value: unknown): string {
  if (Array.isArray(value)) return 'array';
  if (isRecord(value) && 'items' in value) return 'envelope {items}';
  return value === null ? 'null' : typeof value;
}

/**
 * The state of one functional screen — list, selection, draft, mode, busy and error — without
 * React: the hook subscribes to it. Every list request (a load, or the refetch after an
 * operation) takes a number; only the newest one writes rows, so an older answer never replaces
 * a newer one, whichever arrives last.
 */
export function createFunctionalController(options: FunctionalControllerOptions): FunctionalControllerCore {
  const { config, service } = options;
  const listeners = new Set<() => void>();
  let state: Omit<FunctionalControllerState, 'filteredRows' | 'busy'> = {
    rows: [],
    searchQuery: '',
    selected: null,
    selectedIds: [],
    draft: null,
    mode: 'list',
    error: null,
    errorCode: null,
    total: 0,
  };
  let loadingSequence: number | null = null;
  let executing = 0;
  let listSequence = 0;
  let pagination: FunctionalControllerPaginationRequest | null = null;
  let warnedServerPagesUncached = false;
  let snapshot: FunctionalControllerState | null = null;

  const update = (patch: Partial<typeof state>) => {
    state = { ...state, ...patch };
    snapshot = null;
    for (const listener of [...listeners]) listener();
  };
  const touch = () => update({});
  const strategy = config?.cache?.strategy;
  const cacheKey = () =>
    options.cacheScope ? listCacheKey(options.cacheScope, config?.domain, options.routeQuery?.() ?? {}) : null;
  const usesCache = () => Boolean(options.cache && options.cacheScope && strategy && strategy !== 'none');

  async function fetchList(): Promise<{ items: Row[]; total: number }> {
    const list = service?.list;
    if (!list) return { items: [], total: 0 };
    const result = await list(buildListRequestParams(options.routeQuery?.() ?? {}, pagination));
    if (config?.singleton) {
      if (result === null || result === undefined) return { items: [], total: 0 };
      if (isRecord(result) && !('items' in result)) return { items: [result], total: 1 };
      throw new Error(
        `[functional-runtime] config.singleton=true mas o corpo de list não é UM documento (recebido: ${shapeOf(result)}). Um domínio singleton responde o próprio documento; para coleção remova 'singleton'.`,
      );
    }
    const totalFrom = pagination?.mode === 'server' ? (pagination.totalFrom ?? '$.total') : 'header';
    return unwrapListResult(result, totalFrom) as { items: Row[]; total: number };
  }

  async function hydrate(row: Row): Promise<Row> {
    const detailId = config?.operations.list?.detailOperationId;
    const detail = detailId ? service?.[detailId] : undefined;
    if (!config || !detail) return row;
    try {
      const full = await detail({ [config.primaryKey]: row[config.primaryKey] });
      return isRecord(full) ? { ...row, ...full } : row;
    } catch (error) {
      console.warn('[functional-controller] hidratação do detalhe falhou — usando a linha-resumo:', error);
      return row;
    }
  }

  /** Drops every cached list: after a refusal none of them may be shown to whoever comes next. */
  function forgetCachedLists() {
    options.cache?.invalidate(FUNCTIONAL_LISTS_COLLECTION).catch(() => undefined);
  }

  async function load(): Promise<void> {
    if (!service?.list) return;
    listSequence += 1;
    const mine = listSequence;
    const superseded = () => mine !== listSequence;
    // The newest load alone decides busy: an older one still running no longer counts.
    loadingSequence = null;
    update({ error: null, errorCode: null });
    const serverPages = pagination?.mode === 'server';
    if (serverPages && usesCache() && !warnedServerPagesUncached) {
      warnedServerPagesUncached = true;
      console.warn(
        `[functional-controller] domain '${config?.domain}' declara cache.strategy='${strategy}' (offline-first), mas este screen usa pagination.mode='server' — páginas nunca são cacheadas (um recorte corromperia o cache, que assume coleção inteira). Esta tela renderiza vazia sem rede.`,
      );
    }
    const cached = usesCache() && !serverPages;
    const key = cached ? cacheKey() : null;
    let servedFromCache = false;
    if (cached && key) {
      const stored = await options.cache!.get<Row[]>(FUNCTIONAL_LISTS_COLLECTION, key).catch(() => null);
      if (!superseded() && Array.isArray(stored)) {
        servedFromCache = true;
        update({ rows: stored, total: stored.length });
      }
    }
    if (!superseded() && !servedFromCache) {
      loadingSequence = mine;
      touch();
    }
    try {
      const { items, total } = await fetchList();
      if (superseded()) return;
      update({ rows: items, total });
      if (cached && key) await options.cache!.set(FUNCTIONAL_LISTS_COLLECTION, key, items).catch(() => undefined);
    } catch (error) {
      if (isAccessRefusal(error) && !superseded()) forgetCachedLists();
      const decision = classifyLoadFailure(error, superseded(), servedFromCache);
      if (decision === 'keep-cache') console.warn('[functional-controller] revalidação falhou — mantendo lista do cache:', error);
      if (decision === 'empty') update({ rows: [], total: 0 });
      if (decision === 'error') {
        console.error('[functional-controller] load erro:', error);
        update({ rows: isAccessRefusal(error) ? [] : state.rows, total: isAccessRefusal(error) ? 0 : state.total, error: LOAD_ERROR, errorCode: extractErrorCode(error) });
      }
    } finally {
      if (loadingSequence === mine) {
        loadingSequence = null;
        touch();
      }
    }
  }

  async function execute(operationId: string, params?: Row): Promise<unknown> {
    const operation = service?.[operationId];
    if (!operation) {
      const message = `Operação '${operationId}' não encontrada`;
      console.error('[functional-controller] execute erro:', message);
      throw new Error(message);
    }
    executing += 1;
    update({ error: null, errorCode: null });
    const selectedKey = config && state.selected ? primaryKeyText(config, state.selected) : '';
    try {
      const result = await operation(params);
      // The result is not logged: it is a record of someone (names, documents) and the console goes to the host log.
      console.info(`[functional-controller] execute '${operationId}' OK`);
      if (!service?.list) return result;
      listSequence += 1;
      const mine = listSequence;
      const { items, total } = await fetchList();
      if (mine !== listSequence) return result;
      let selected: Row | null = null;
      if (config && selectedKey !== '') {
        const row = items.find((item) => primaryKeyText(config, item) === selectedKey);
        selected = row ? await hydrate(row) : null;
      }
      update(
        selected && config
          ? { rows: items, total, selected, draft: initialDraft(config, selected) }
          : { rows: items, total, ...(selectedKey !== '' ? { selected: null } : {}) },
      );
      return result;
    } catch (error) {
      console.error(`[functional-controller] execute '${operationId}' erro:`, error);
      if (isAccessRefusal(error)) forgetCachedLists();
      update({ error: extractErrorMessage(error, EXECUTE_ERROR), errorCode: extractErrorCode(error) });
      throw error;
    } finally {
      executing -= 1;
      touch();
    }
  }

  async function select(id: string): Promise<void> {
    if (!config) return;
    const row = state.rows.find((item) => primaryKeyText(config, item) === id);
    if (row) {
      const selected = await hydrate(row);
      update({ selected, draft: initialDraft(config, selected), mode: 'view' });
      return;
    }
    const get = service?.get;
    if (!get) return;
    try {
      const found = await get({ id });
      if (!isRecord(found)) return;
      update({ selected: found, draft: initialDraft(config, found), mode: 'view', ...(state.rows.length === 0 ? { rows: [found] } : {}) });
    } catch (error) {
      console.error('[functional-controller] select GET fallback erro:', error);
    }
  }

  return {
    getState() {
      snapshot ??= {
        ...state,
        filteredRows: filterRows(config, state.rows, state.searchQuery),
        busy: loadingSequence !== null || executing > 0,
      };
      return snapshot;
    },
    subscribe(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
    load,
    execute,
    select,
    setMode: (mode) => update({ mode }),
    setDraft: (patch) => update({ draft: { ...(state.draft ?? {}), ...patch } }),
    resetDraft: () => {
      if (config) update({ draft: initialDraft(config) });
    },
    setSearch: (searchQuery) => update({ searchQuery }),
    selectMany: (selectedIds) => update({ selectedIds }),
    setPagination: (request) => {
      pagination = request;
    },
    validateField: (key, value) => validateField(config, key, value),
    validateFieldAsync: (key, value) =>
      validateFieldAsync(config, key, value, {
        callOperation: async (operationId, args) => {
          const operation = service?.[operationId];
          return operation ? operation(args) : null;
        },
        editedRecordId: config && state.selected && state.mode !== 'create' ? primaryKeyText(config, state.selected) || undefined : undefined,
      }),
    formatField(key, value) {
      const field = config?.fields.find((candidate) => candidate.key === key);
      if (!field) return value === null || value === undefined ? '' : String(value);
      return getFieldType(field.type).formatForDisplay(value, field);
    },
  };
}
