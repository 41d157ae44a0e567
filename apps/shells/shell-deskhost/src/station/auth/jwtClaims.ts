/** The claims of a JWT, read without checking its signature; null when they cannot be read. */
export function decodeJwtClaims(token: string): Record<string, unknown> | null {
  const part = token.split('.')[1];
  if (!part) return null;
  try {
    const base64 = part.replace(/-/g, '+').replace(/_/g, '/');
    const padded = base64 + '='.repeat((4 - (base64.length % 4)) % 4);
    const text = new TextDecoder().decode(Uint8Array.from(atob(padded), (char) => char.charCodeAt(0)));
    const claims: unknown = JSON.parse(text);
    return typeof claims === 'object' && claims !== null && !Array.isArray(claims) ? (claims as Record<string, unknown>) : null;
  } catch {
    return null;
  }
}

/** True when the token's numeric `exp` is at or before `nowMs`; no readable `exp` never expires. */
export function isTokenExpired(token: string, nowMs = Date.now()): boolean {
  const exp = decodeJwtClaims(token)?.exp;
  return typeof exp === 'number' && exp * 1000 <= nowMs;
}

/** The `sub` claim, or null. */
export function tokenSubject(token: string): string | null {
  const sub = decodeJwtClaims(token)?.sub;
  return typeof sub === 'string' ? sub : null;
}

/** The text members of the `permissions` claim; empty when it is not a list. */
export function tokenPermissions(token: string): string[] {
  const permissions = decodeJwtClaims(token)?.permissions;
  return Array.isArray(permissions) ? permissions.filter((p): p is string => typeof p === 'string') : [];
}
