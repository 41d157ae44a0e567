import type { DesignTokens } from '../designTokens';
import { readStoredJson, resolveTokensStorage, writeStoredJson } from './documentStorage';
import { fetchJsonDocument } from './fetchDocument';
import { isDocumentObject } from './ownMembers';
import type { SystemClientConfig } from './systemClientConfig';

/** How long a stored copy of the design tokens serves without asking the network. */
export const DESIGN_TOKENS_FRESH_MS = 300_000;

/** The storage key of a client's design tokens. */
export function designTokensKey(clientId: string): string {
  return `mfe_dt_${clientId}`;
}

/** A stored copy of the design tokens and when it was fetched. */
interface StoredTokens {
  tokens: DesignTokens;
  /** Milliseconds since the epoch; not a finite number when the entry was written by hand or damaged. */
  fetchedAt: number;
}

function readTokenEntry(value: unknown): StoredTokens | null {
  if (!isDocumentObject(value) || !isDocumentObject(value.tokens)) return null;
  return { tokens: value.tokens as DesignTokens, fetchedAt: Number(value.fetchedAt) };
}

/**
 * Whether a copy fetched at `fetchedAt` still serves without a request at `now`. A copy dated in
 * the future (the clock went back since it was written) is stale: otherwise it would stay fresh
 * until the clock caught up, possibly for ever.
 */
export function isTokenEntryFresh(fetchedAt: number, now: number): boolean {
  const age = now - fetchedAt;
  return Number.isFinite(age) && age >= 0 && age <= DESIGN_TOKENS_FRESH_MS;
}

/**
 * The theme ids the config-manager offers; an empty list on any failure.
 *
 * @example
 * const themes = await listAvailableThemes({ apiUrl: 'https://config.example.com' });
 */
export async function listAvailableThemes(config: SystemClientConfig): Promise<string[]> {
  try {
    const answer = await fetchJsonDocument(config, '/api/design-tokens', {
      status: (status) => `HTTP ${status}`,
      notJson: () => 'not JSON',
    });
    const themes = isDocumentObject(answer) ? answer.themes : undefined;
    return Array.isArray(themes) ? themes.filter((id): id is string => typeof id === 'string') : [];
  } catch {
    return [];
  }
}

/**
 * The design tokens of `clientId` (the desktop shell passes the theme id): a stored copy younger
 * than five minutes without a request, else the network, else any stored copy however old.
 *
 * @example
 * const tokens = await loadDesignTokens({ apiUrl, storage: getPersistentShellStorage() }, themeId);
 */
export async function loadDesignTokens(config: SystemClientConfig, clientId: string): Promise<DesignTokens> {
  const storage = resolveTokensStorage(config);
  const key = designTokensKey(clientId);
  const stored = readTokenEntry(await readStoredJson(storage, key));
  if (stored && isTokenEntryFresh(stored.fetchedAt, Date.now())) return stored.tokens;
  try {
    const invalid = () => `Design tokens: JSON invalido (${clientId})`;
    // The id is encoded like the layout ids: a "?", "#" or "/" in it must not change the request.
    const tokens = await fetchJsonDocument(config, `/api/design-tokens/${encodeURIComponent(clientId)}`, {
      status: (status) => `Design tokens HTTP ${status} (${clientId})`,
      notJson: invalid,
    });
    // JSON that is not an object (null, a list, a number) cannot be a theme; treat it like broken JSON.
    if (!isDocumentObject(tokens)) throw new Error(invalid());
    await writeStoredJson(storage, key, { tokens, fetchedAt: Date.now() });
    return tokens as DesignTokens;
  } catch (failure) {
    if (stored) return stored.tokens;
    throw failure;
  }
}
