import type { LayoutShellResponse, ScreenDefinition, SublayoutDefinition } from '../layoutDocument';
import { isDocumentObject, readOwnMember } from './ownMembers';

function bucketOf(definition: SublayoutDefinition, bucket: string): ScreenDefinition[] | undefined {
  if (!isDocumentObject(definition.screens)) return undefined;
  const list = readOwnMember(definition.screens, bucket);
  return Array.isArray(list) ? (list as ScreenDefinition[]) : undefined;
}

/**
 * The base screens with the override merged in by id: a base screen is replaced in place by the
 * override of the same id, new ids are appended in their order; an override never removes a screen.
 */
export function mergeScreenBuckets(
  base: ScreenDefinition[] | undefined,
  override: ScreenDefinition[] | undefined,
): ScreenDefinition[] | undefined {
  if (!override) return base;
  if (!base || base.length === 0) return override;
  const overrides = new Map(override.map((screen) => [screen.id, screen]));
  const merged = base.map((screen) => overrides.get(screen.id) ?? screen);
  const baseIds = new Set(base.map((screen) => screen.id));
  for (const screen of override) if (!baseIds.has(screen.id)) merged.push(screen);
  return merged;
}

/**
 * The layout of one shell branch with its screens; `screenBucket` names another bucket whose
 * screens are merged over the branch's own. Throws when the branch is missing.
 *
 * @example
 * const { layout, screens } = selectLayoutForShell(definition, 'desktop');
 */
export function selectLayoutForShell(
  definition: SublayoutDefinition,
  shell: string,
  screenBucket?: string,
): LayoutShellResponse {
  const layout = isDocumentObject(definition.shells) ? readOwnMember(definition.shells, shell) : undefined;
  if (!isDocumentObject(layout) || !isDocumentObject(layout.portrait) || !isDocumentObject(layout.landscape)) {
    throw new Error(`Branch "${shell}" ausente ou invalido na definicao do sublayout.`);
  }
  const requested = screenBucket ? screenBucket : shell;
  const override = requested !== shell ? bucketOf(definition, requested) : undefined;
  const screens = mergeScreenBuckets(bucketOf(definition, shell), override);
  const selected: LayoutShellResponse = {
    mfeIds: definition.mfeIds,
    layout: layout as unknown as LayoutShellResponse['layout'],
    ...(screens ? { screens } : {}),
    screenBucket: override ? requested : shell,
  };
  if (definition.access) selected.access = definition.access;
  if (typeof definition.tenant === 'string' && definition.tenant !== '') selected.tenant = definition.tenant;
  if (Array.isArray(definition.hostnames) && definition.hostnames.length > 0) selected.hostnames = definition.hostnames;
  if (definition.featureInputs) selected.featureInputs = definition.featureInputs;
  if (typeof definition.channel === 'string' && definition.channel !== '') selected.channel = definition.channel;
  if (layout.capabilities) selected.capabilities = layout.capabilities as LayoutShellResponse['capabilities'];
  return selected;
}
