import { jsonText } from './jsonText';
import type { OfflineCacheOwner } from './offlineTypes';

/** Joins the fields of a store key; it never appears in a valid invalidation target. */
export const OFFLINE_KEY_SEPARATOR = '\u0001';

const NAMESPACE = 'ds';
const NONE = '-';
const LAST_SNAPSHOT = '~last';

/**
 * An owner field of the key: trimmed, "-" when absent or blank. A field holding the separator
 * could pose as another tenant's or subject's prefix, so it is refused.
 */
function ownerField(value: string | undefined, name: string): string {
  const text = typeof value === 'string' ? value.trim() : '';
  if (text.includes(OFFLINE_KEY_SEPARATOR)) throw new Error(`chave do armazém offline com '${name}' inválido (${jsonText(text)}) — contém o separador U+0001.`);
  return text === '' ? NONE : text;
}

/**
 * The leading fields every key of one owner shares. The tenant comes first: a station paired to
 * another tenant (or one back end serving two) must never show one tenant's stored screen to the
 * other, even where subject ids coincide.
 */
function ownerPrefix(owner: OfflineCacheOwner): string {
  const S = OFFLINE_KEY_SEPARATOR;
  return `${NAMESPACE}${S}${ownerField(owner.tenantId, 'tenantId')}${S}${ownerField(owner.subjectId, 'subjectId')}${S}`;
}

export interface OfflineCacheKeyInput extends OfflineCacheOwner {
  serviceId: string;
  endpoint: string;
  /** The serialised query of the first page ("?a=1&b=2"), "" when there is none. */
  query?: string;
  /** The resolved `cache.key`. */
  key?: string;
}

/**
 * The store keys of a data-source: the exact key, and, for a source keyed by its query, the
 * fallback key that keeps its last answer whatever the query was (read only without network).
 * A declared `cache.key` takes the query out of the key, so a source whose query changes all the
 * time still finds its own entry.
 *
 * @example
 * buildOfflineCacheKeys({ tenantId: 't1', subjectId: 'op-7', serviceId: 'catalog', endpoint: '/places', query: '?near=1,2' });
 * // { key: 'ds␁t1␁op-7␁catalog␁/places?near=1,2␁-', fallbackKey: 'ds␁t1␁op-7␁catalog␁/places␁-␁~last' }
 */
export function buildOfflineCacheKeys(input: OfflineCacheKeyInput): { key: string; fallbackKey?: string } {
  const S = OFFLINE_KEY_SEPARATOR;
  const base = `${ownerPrefix(input)}${input.serviceId}${S}${input.endpoint}`;
  const discriminator = typeof input.key === 'string' && input.key !== '' ? input.key : '';
  const query = input.query ?? '';
  if (discriminator !== '' || query === '') return { key: `${base}${S}${discriminator || NONE}` };
  return { key: `${base}${query}${S}${NONE}`, fallbackKey: `${base}${S}${NONE}${S}${LAST_SNAPSHOT}` };
}

/**
 * The key prefix an `invalidates` target removes, within the owner's entries only: "{serviceId}"
 * is the whole service (the trailing separator keeps `veh` from matching `vehicles`),
 * "{serviceId}:{endpoint prefix}" every endpoint, query or sub-path that starts with the prefix.
 *
 * @example
 * buildOfflineCacheKeyPrefix({ tenantId: 't1', subjectId: 'op-7' }, 'catalog:/vehicles'); // 'ds␁t1␁op-7␁catalog␁/vehicles'
 */
export function buildOfflineCacheKeyPrefix(owner: OfflineCacheOwner, target: string): string {
  const trimmed = typeof target === 'string' ? target.trim() : '';
  if (trimmed === '' || trimmed.includes(OFFLINE_KEY_SEPARATOR)) {
    throw new Error(
      `alvo de invalidação de cache inválido (${jsonText(target)}) — formato: '<serviceId>' ou '<serviceId>:<prefixo do endpoint>' (ex.: 'catalog:/vehicles').`,
    );
  }
  const colon = trimmed.indexOf(':');
  const serviceId = (colon < 0 ? trimmed : trimmed.slice(0, colon)).trim();
  const endpointPrefix = colon < 0 ? '' : trimmed.slice(colon + 1).trim();
  if (serviceId === '') {
    throw new Error(`alvo de invalidação de cache sem serviço (${jsonText(target)}) — formato: '<serviceId>' ou '<serviceId>:<prefixo do endpoint>'.`);
  }
  const prefix = `${ownerPrefix(owner)}${serviceId}${OFFLINE_KEY_SEPARATOR}`;
  return endpointPrefix === '' ? prefix : `${prefix}${endpointPrefix}`;
}

/** The owner a context's stored answers belong to (`ctx.auth`). */
export function offlineCacheOwnerOf(ctx: { auth?: OfflineCacheOwner }): OfflineCacheOwner {
  return { tenantId: ctx.auth?.tenantId, subjectId: ctx.auth?.subjectId };
}
