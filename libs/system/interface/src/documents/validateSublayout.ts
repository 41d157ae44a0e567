import type { SublayoutDefinition } from '../layoutDocument';
import { normalizeLayoutAccess } from './accessPolicy';
import { isDocumentObject } from './ownMembers';
import { validateScreenBuckets } from './validateScreens';

function validateFeatureInputs(value: unknown, ref: string): void {
  if (!isDocumentObject(value)) throw new Error(`Layout invalido: "featureInputs" deve ser objeto em "${ref}".`);
  for (const [featureId, inputs] of Object.entries(value)) {
    if (featureId.trim() === '') throw new Error(`Layout invalido: featureInputs deve usar chaves nao vazias em "${ref}".`);
    if (!isDocumentObject(inputs)) throw new Error(`Layout invalido: featureInputs.${featureId} deve ser objeto em "${ref}".`);
  }
}

/**
 * Checks a served sublayout definition, failing at the first broken rule, and returns a copy whose
 * `access` block is in normalised form. `ref` is "{themeId}/{sublayout}", for the messages.
 */
export function validateSublayoutDefinition(raw: unknown, ref: string): SublayoutDefinition {
  if (!isDocumentObject(raw)) throw new Error(`Layout invalido (nao e objeto) para "${ref}".`);
  if (!Array.isArray(raw.mfeIds) || raw.mfeIds.length === 0) {
    throw new Error(`Layout invalido: esperado "mfeIds" (array nao vazio) para "${ref}".`);
  }
  if (!isDocumentObject(raw.shells)) throw new Error(`Layout invalido: esperado objeto "shells" para "${ref}".`);
  const branches = Object.entries(raw.shells);
  if (branches.length === 0) throw new Error(`Layout invalido: "shells" vazio para "${ref}".`);
  for (const [branch, layout] of branches) {
    if (!isDocumentObject(layout) || !isDocumentObject(layout.portrait) || !isDocumentObject(layout.landscape)) {
      throw new Error(`Layout invalido: shells["${branch}"] sem portrait/landscape para "${ref}".`);
    }
  }
  const definition: Record<string, unknown> = { ...raw };
  if (raw.access !== undefined) definition.access = normalizeLayoutAccess(raw.access, ref);
  if (raw.featureInputs !== undefined) validateFeatureInputs(raw.featureInputs, ref);
  if (raw.tenant !== undefined && typeof raw.tenant !== 'string') {
    throw new Error(`Layout invalido: "tenant" deve ser string em "${ref}".`);
  }
  if (
    raw.hostnames !== undefined &&
    (!Array.isArray(raw.hostnames) || !raw.hostnames.every((name) => typeof name === 'string' && name.trim() !== ''))
  ) {
    throw new Error(`Layout invalido: "hostnames" deve ser array de strings não-vazias em "${ref}".`);
  }
  if (raw.screens !== undefined) validateScreenBuckets(raw.screens, ref);
  return definition as SublayoutDefinition;
}
