import type { LayoutShellResponse, SublayoutDefinition } from '../layoutDocument';
import { readStoredJson, resolveTokensStorage, writeStoredJson } from './documentStorage';
import { bodySuffix, fetchJsonDocument } from './fetchDocument';
import { isDocumentObject } from './ownMembers';
import { selectLayoutForShell } from './selectLayoutForShell';
import type { SystemClientConfig } from './systemClientConfig';
import { validateSublayoutDefinition } from './validateSublayout';

/** The storage key of a sublayout definition (two underscores between the ids). */
export function layoutStorageKey(themeId: string, sublayout: string): string {
  return `mfe_layout_${themeId}__${sublayout}`;
}

const segment = encodeURIComponent;

/**
 * The sublayout ids of a theme; never cached.
 *
 * @example
 * const [first] = await listSublayouts(config, 'brisko-pdv');
 */
export async function listSublayouts(config: SystemClientConfig, themeId: string): Promise<string[]> {
  const answer = await fetchJsonDocument(config, `/api/layouts/${segment(themeId)}`, {
    network: (cause) => `Falha de rede ao listar sublayouts do tema "${themeId}": ${cause}`,
    status: (status, body) => `API de layouts retornou HTTP ${status} para "${themeId}"${bodySuffix(body)}`,
    notJson: () => `Resposta invalida (nao e JSON) ao listar sublayouts do tema "${themeId}".`,
  });
  const listed = isDocumentObject(answer) && Array.isArray(answer.sublayouts) ? answer.sublayouts : [];
  const ids = listed.filter((id): id is string => typeof id === 'string' && id.trim() !== '');
  if (ids.length === 0) {
    throw new Error(
      `A API nao retornou layouts para o tema "${themeId}" (esperado { "sublayouts": ["algum-layout", ...] } com pelo menos um item).`,
    );
  }
  return ids;
}

/** The stored definition when there is one that still validates, else null. */
async function readStoredDefinition(
  config: SystemClientConfig,
  key: string,
  ref: string,
): Promise<SublayoutDefinition | null> {
  const stored = await readStoredJson(resolveTokensStorage(config), key);
  if (stored === undefined) return null;
  try {
    // Re-checked because the store may hold a copy written by an older shell or damaged by hand.
    return validateSublayoutDefinition(stored, ref);
  } catch {
    return null;
  }
}

/**
 * A validated sublayout definition: from the network when it answers with a valid document (which
 * then replaces the stored copy), else the last valid stored copy, else the failure.
 *
 * @example
 * const definition = await loadSublayoutDefinition({ apiUrl, storage }, 'brisko-pdv', 'caixa');
 */
export async function loadSublayoutDefinition(
  config: SystemClientConfig,
  themeId: string,
  sublayout: string,
): Promise<SublayoutDefinition> {
  const ref = `${themeId}/${sublayout}`;
  const key = layoutStorageKey(themeId, sublayout);
  try {
    const answer = await fetchJsonDocument(config, `/api/layouts/${segment(themeId)}/${segment(sublayout)}`, {
      network: (cause) => `Falha de rede ao carregar layout "${ref}": ${cause}`,
      status: (status, body) => `API de layouts retornou HTTP ${status} para "${ref}"${bodySuffix(body)}`,
      notJson: () => `Resposta invalida (nao e JSON) ao carregar layout "${ref}".`,
    });
    const definition = validateSublayoutDefinition(answer, ref);
    await writeStoredJson(resolveTokensStorage(config), key, definition);
    return definition;
  } catch (failure) {
    const stored = await readStoredDefinition(config, key, ref);
    if (stored) return stored;
    throw failure;
  }
}

/**
 * The definition of a sublayout, narrowed to one shell branch (`loadSublayoutDefinition` then
 * `selectLayoutForShell`).
 *
 * @example
 * const selected = await loadLayout({ apiUrl, storage }, themeId, layoutId, 'desktop');
 */
export async function loadLayout(
  config: SystemClientConfig,
  themeId: string,
  sublayout: string,
  shell: string,
  screenBucket?: string,
): Promise<LayoutShellResponse> {
  return selectLayoutForShell(await loadSublayoutDefinition(config, themeId, sublayout), shell, screenBucket);
}

/** Every sublayout of a theme by id, unvalidated and never cached. */
export async function loadFullThemeLayouts(
  config: SystemClientConfig,
  themeId: string,
): Promise<Record<string, SublayoutDefinition>> {
  const answer = await fetchJsonDocument(config, `/api/layouts/${segment(themeId)}?full=1`, {
    network: (cause) => `Falha de rede ao carregar layouts completos do tema "${themeId}": ${cause}`,
    status: (status, body) => `API de layouts retornou HTTP ${status} para full theme "${themeId}"${bodySuffix(body)}`,
    notJson: () => `Resposta invalida (nao e JSON) ao carregar layouts do tema "${themeId}".`,
  });
  if (!isDocumentObject(answer)) throw new Error(`Layouts completos invalidos para o tema "${themeId}".`);
  return answer as Record<string, SublayoutDefinition>;
}
