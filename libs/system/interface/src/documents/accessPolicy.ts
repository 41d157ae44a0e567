import type { LayoutAccessPolicy } from '../layoutDocument';
import { isDocumentObject } from './ownMembers';
import { normalizeRoutePath } from './routePattern';

function isNonBlankString(value: unknown): value is string {
  return typeof value === 'string' && value.trim() !== '';
}

/** A policy path: trimmed, "" and "/" become "/", one leading "/" ensured, one trailing "/" dropped. */
export function normalizeAccessPath(path: string): string {
  return normalizeRoutePath(path.trim());
}

function invalid(detail: string, ref: string): Error {
  return new Error(`Layout invalido: ${detail} em "${ref}".`);
}

function readPath(raw: Record<string, unknown>, field: 'loginPath' | 'postLoginPath', ref: string): string | undefined {
  const value = raw[field];
  if (value === undefined) return undefined;
  if (!isNonBlankString(value)) throw invalid(`access.${field} invalido`, ref);
  return normalizeAccessPath(value);
}

/** Each entry checked by `check`, which returns its normalised form or null when it is invalid. */
function readList(
  value: unknown,
  field: string,
  ref: string,
  requireItems: boolean,
  check: (entry: unknown) => string | null,
): string[] {
  if (!Array.isArray(value) || (requireItems && value.length === 0)) {
    throw invalid(requireItems ? `access.${field} deve ser array nao vazio` : `access.${field} deve ser array`, ref);
  }
  return value.map((entry, index) => {
    const normalised = check(entry);
    if (normalised === null) throw invalid(`access.${field}[${index}] invalido`, ref);
    return normalised;
  });
}

/**
 * Checks a sublayout's `access` block and returns it in normalised form (only `mode` and the
 * optional members that were present); throws the first broken rule, `ref` naming the document.
 */
export function normalizeLayoutAccess(raw: unknown, ref: string): LayoutAccessPolicy {
  if (!isDocumentObject(raw)) throw new Error(`Layout invalido: "access" deve ser objeto em "${ref}".`);
  if (raw.mode !== 'public' && raw.mode !== 'authenticated') {
    throw invalid('access.mode deve ser "public" ou "authenticated"', ref);
  }
  const policy: LayoutAccessPolicy = { mode: raw.mode };
  const loginPath = readPath(raw, 'loginPath', ref);
  if (loginPath !== undefined) policy.loginPath = loginPath;
  const postLoginPath = readPath(raw, 'postLoginPath', ref);
  if (postLoginPath !== undefined) policy.postLoginPath = postLoginPath;
  if (raw.publicPaths !== undefined) {
    policy.publicPaths = readList(raw.publicPaths, 'publicPaths', ref, false, (entry) =>
      isNonBlankString(entry) ? normalizeAccessPath(entry) : null,
    );
  }
  if (raw.requiredPermissions !== undefined) {
    policy.requiredPermissions = readList(raw.requiredPermissions, 'requiredPermissions', ref, true, (entry) =>
      isNonBlankString(entry) ? entry.trim() : null,
    );
  }
  if (raw.deniedMessage !== undefined) {
    if (!isNonBlankString(raw.deniedMessage)) throw invalid('access.deniedMessage invalido', ref);
    policy.deniedMessage = raw.deniedMessage.trim();
  }
  return policy;
}
