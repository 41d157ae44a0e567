import { isPlainObject, readOwnMember } from '@mfe/interface';
import { jsonText } from './jsonText';
import type { CachePolicy } from './offlineTypes';

function isNonBlankText(value: unknown): value is string {
  return typeof value === 'string' && value.trim() !== '';
}

/**
 * Parses a node's `cache` declaration. Every source must say what it shows without network: a
 * freshness window with an explicit stale-offline choice, or `false` with a written reason (no
 * policy, null). `ttl` and `staleWhileOffline` are taken literally; `key` stays unresolved.
 *
 * @example
 * parseCachePolicy({ ttl: 300, staleWhileOffline: true }, undefined, 'data-source');
 * // { ttlSeconds: 300, staleWhileOffline: true, keyRaw: undefined }
 */
export function parseCachePolicy(rawCache: unknown, rawJustification: unknown, nodeType: string): CachePolicy | null {
  if (rawCache === null || rawCache === undefined) {
    throw new Error(
      `nó '${nodeType}' sem política de cache — 'cache' é OBRIGATÓRIO (contrato offline-first). Declare { cache: { ttl: <segundos>, staleWhileOffline: true|false, key?: '<discriminador>' } } ou, quando a busca REALMENTE não pode ser servida de disco, { cache: false, cacheJustification: '<por que esta tela só existe com rede>' }.`,
    );
  }
  if (rawCache === false) {
    if (!isNonBlankText(rawJustification)) {
      throw new Error(
        `nó '${nodeType}' com 'cache: false' sem 'cacheJustification' — abrir mão do offline é decisão, não descuido: escreva no layout por que esta busca só faz sentido com rede.`,
      );
    }
    return null;
  }
  if (!isPlainObject(rawCache)) {
    throw new Error(
      `nó '${nodeType}' com 'cache' inválido (${jsonText(rawCache, 80)}) — aceita um objeto { ttl, staleWhileOffline, key? } ou o literal false (com 'cacheJustification').`,
    );
  }
  const ttl = readOwnMember(rawCache, 'ttl');
  if (typeof ttl !== 'number' || !Number.isFinite(ttl) || ttl <= 0) {
    throw new Error(
      `nó '${nodeType}' com 'cache.ttl' inválido (${jsonText(ttl)}) — precisa ser um número de SEGUNDOS maior que zero (quanto tempo a resposta guardada ainda conta como fresca).`,
    );
  }
  const staleWhileOffline = readOwnMember(rawCache, 'staleWhileOffline');
  if (typeof staleWhileOffline !== 'boolean') {
    throw new Error(
      `nó '${nodeType}' com 'cache.staleWhileOffline' inválido (${jsonText(staleWhileOffline)}) — precisa ser true|false EXPLÍCITO: é a decisão de mostrar dado vencido sem rede (true) ou preferir o estado 'offline' a mostrar algo velho (false).`,
    );
  }
  const key = readOwnMember(rawCache, 'key');
  if (key !== undefined && typeof key !== 'string') {
    throw new Error(
      `nó '${nodeType}' com 'cache.key' inválido (${jsonText(key)}) — quando presente é uma string (pode conter refs como '$params.x'), nunca objeto.`,
    );
  }
  return { ttlSeconds: ttl, staleWhileOffline, keyRaw: key };
}
