import { isPlainObject } from './http/jsonBody';

/** How an injected fault takes a request. */
export type FaultMode = 'status' | 'hang' | 'drop';

export interface FaultRule {
  id: string;
  /** Only this method, or any. */
  method: string | null;
  /** Only this service id, or any. */
  service: string | null;
  /** Service-relative path; a final "*" matches any rest. */
  path: string;
  mode: FaultMode;
  status: number;
  body: unknown;
  /** Requests still to take; null for every matching request until removed. */
  remaining: number | null;
  hits: number;
}

export interface FaultInjector {
  add(rule: Omit<FaultRule, 'id' | 'hits'>): FaultRule;
  /** Takes the first rule matching the request (counting it down), or null. */
  take(method: string, service: string | null, path: string): FaultRule | null;
  remove(id: string): boolean;
  list(): FaultRule[];
  clear(): void;
}

/**
 * Parses a fault rule from the control API; answers the rule or a text saying what is wrong.
 * Statuses are limited to 400..599: an injected fault is a failure, never a fake success.
 */
export function parseFaultRule(body: unknown): Omit<FaultRule, 'id' | 'hits'> | string {
  if (!isPlainObject(body)) return 'body must be a JSON object';
  const { method, service, path, mode, status, times } = body;
  if (typeof path !== 'string' || !path.startsWith('/')) return '"path" must be a service-relative path starting with "/"';
  if (mode !== 'status' && mode !== 'hang' && mode !== 'drop') return '"mode" must be "status", "hang" or "drop"';
  if (method !== undefined && (typeof method !== 'string' || !/^[A-Za-z]+$/.test(method))) return '"method" must be an HTTP method';
  if (service !== undefined && typeof service !== 'string') return '"service" must be a service id';
  const code = status ?? (mode === 'status' ? 500 : 0);
  if (mode === 'status' && (typeof code !== 'number' || !Number.isInteger(code) || code < 400 || code > 599)) {
    return '"status" must be an integer from 400 to 599';
  }
  if (times !== undefined && (typeof times !== 'number' || !Number.isInteger(times) || times < 1)) {
    return '"times" must be a positive integer';
  }
  return {
    method: typeof method === 'string' ? method.toUpperCase() : null,
    service: typeof service === 'string' ? service : null,
    path,
    mode,
    status: code as number,
    body: body.body ?? { error: 'injected-fault', message: `Falha injetada (${String(code)}).` },
    remaining: typeof times === 'number' ? times : null,
  };
}

export function createFaultInjector(): FaultInjector {
  const rules: FaultRule[] = [];
  let seq = 0;
  const matches = (rule: FaultRule, method: string, service: string | null, path: string) =>
    (rule.method === null || rule.method === method) &&
    (rule.service === null || rule.service === service) &&
    (rule.path.endsWith('*') ? path.startsWith(rule.path.slice(0, -1)) : rule.path === path);

  return {
    add(rule) {
      seq += 1;
      const full: FaultRule = { ...rule, id: `fault_${seq}`, hits: 0 };
      rules.push(full);
      return full;
    },
    take(method, service, path) {
      const index = rules.findIndex((rule) => matches(rule, method, service, path));
      if (index < 0) return null;
      const rule = rules[index];
      rule.hits += 1;
      if (rule.remaining !== null) {
        rule.remaining -= 1;
        if (rule.remaining === 0) rules.splice(index, 1);
      }
      return { ...rule };
    },
    remove(id) {
      const index = rules.findIndex((rule) => rule.id === id);
      if (index < 0) return false;
      rules.splice(index, 1);
      return true;
    },
    list: () => rules.map((rule) => ({ ...rule })),
    clear: () => void rules.splice(0),
  };
}
