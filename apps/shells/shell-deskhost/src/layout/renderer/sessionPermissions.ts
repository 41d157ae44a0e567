import type { ISecurity } from '@mfe/interface';

/**
 * The operator's permissions as the security contract reports them at this instant: an empty
 * list when there is no security provider, when the session is still a promise, or when asking fails.
 */
export function readSessionPermissions(security: ISecurity | null): string[] {
  if (!security) return [];
  let session: unknown;
  try {
    session = security.session();
  } catch {
    return [];
  }
  if (typeof session !== 'object' || session === null || typeof (session as { then?: unknown }).then === 'function') {
    return [];
  }
  const permissions = (session as { permissions?: unknown }).permissions;
  return Array.isArray(permissions) ? permissions.filter((entry): entry is string => typeof entry === 'string') : [];
}
