// The tenant whose station this page has run, from its first paired start. The capability
// registry, the event bus and the platform object live for the page's whole life; they hold what
// that tenant's theme and libraries registered.
let pageTenant: string | null = null;

/** Forgets the page's tenant (tests start each case from a fresh page). */
export function resetPageTenant(): void {
  pageTenant = null;
}

/**
 * Records the tenant a paired start is for, and answers whether the page must be reloaded first:
 * true when the page already ran another tenant's station (a re-pairing to a different tenant),
 * so that nothing the earlier tenant registered carries over. A station without a tenant id
 * counts as one tenant of its own.
 */
export function pairedStartNeedsReload(tenantId: string | undefined): boolean {
  const tenant = tenantId ?? '';
  if (pageTenant === null) {
    pageTenant = tenant;
    return false;
  }
  return pageTenant !== tenant;
}
