/** One GET the import makes for a functional domain. */
export interface PlannedRequest {
  operationId: string;
  url: string;
}

function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

/**
 * The unparameterised GET operations of a functional configuration, as absolute URLs under the
 * domain's service (`serviceBase`, the rule screens use); null when the configuration names no
 * service, `unknownService` when the station cannot reach the one it names.
 *
 * These requests carry the operator's token, so a path must stay on the service's own origin: one
 * that does not start with a single "/" (an absolute URL, "//host", "@host") or that would leave
 * the origin once joined is refused, listed in `refused` and never requested.
 */
export function functionalPrefetchPlan(
  config: unknown,
  serviceBase: (serviceId: string) => string | null,
): { requests: PlannedRequest[]; refused: string[] } | 'unknownService' | null {
  if (!isRecord(config) || typeof config.serviceId !== 'string' || config.serviceId === '') return null;
  const base = serviceBase(config.serviceId);
  if (!base) return 'unknownService';
  const trimmed = base.replace(/\/+$/, '');
  let origin: string;
  try {
    origin = new URL(trimmed).origin;
  } catch {
    return 'unknownService';
  }
  const operations = isRecord(config.operations) ? config.operations : {};
  const requests: PlannedRequest[] = [];
  const refused: string[] = [];
  for (const [operationId, operation] of Object.entries(operations)) {
    if (!isRecord(operation) || typeof operation.path !== 'string') continue;
    const method = typeof operation.method === 'string' ? operation.method : 'GET';
    // Parameterised paths depend on real navigation.
    if (method.toUpperCase() !== 'GET' || operation.path.includes(':')) continue;
    const url = `${trimmed}${operation.path}`;
    if (!operation.path.startsWith('/') || operation.path.startsWith('//') || !sameOrigin(url, origin)) {
      refused.push(operationId);
      continue;
    }
    requests.push({ operationId, url });
  }
  return { requests, refused };
}

function sameOrigin(url: string, origin: string): boolean {
  try {
    return new URL(url).origin === origin;
  } catch {
    return false;
  }
}
