import { requireOperatorPermission, requirePrincipal } from '../auth/authInfo';
import type { BackendState } from '../backendState';
import { ApiError } from '../http/apiError';
import type { ApiRequest, ApiResult } from '../http/route';
import type { TenantData } from '../tenantData';

/** A functional operation's "x-tenant" must name the caller's tenant (by id or slug) when it is sent. */
export function checkTenantHeader(req: ApiRequest, own: TenantData): void {
  const tenant = headerText(req, 'x-tenant');
  if (tenant !== null && tenant !== own.profile.tenantId && tenant !== own.profile.tenantSlug) {
    throw new ApiError(403, 'tenant-mismatch', `Cabeçalho x-tenant "${tenant}" não é deste tenant.`);
  }
}

export function headerText(req: ApiRequest, name: string): string | null {
  const value = req.headers[name];
  return typeof value === 'string' && value.trim() !== '' ? value.trim() : null;
}

/**
 * How the catalogue's routes reach a tenant's data: reads take any token of the tenant (an
 * operator also needs `readPermission`), writes an operator holding the write's permission and go
 * through the tenant's idempotency ledger. Each request sees only the tenant its token names.
 */
export function tenantAccess(state: BackendState, readPermission: string) {
  return {
    read(req: ApiRequest): TenantData {
      const auth = requirePrincipal(req.auth);
      const tenant = state.tenantOf(auth);
      checkTenantHeader(req, tenant);
      if (auth.kind === 'operator') requireOperatorPermission(auth, readPermission);
      return tenant;
    },
    write(req: ApiRequest, permission: string, perform: (operatorId: string, tenant: TenantData) => ApiResult): ApiResult {
      const operator = requireOperatorPermission(req.auth, permission);
      const tenant = state.tenantOf(operator);
      checkTenantHeader(req, tenant);
      return tenant.writes.perform(req, () => perform(operator.operatorId, tenant));
    },
  };
}
