import { classifyLinkTarget } from '@mfe/interface/link-policy';
import { ownValue } from './payloadTemplate';

export interface OnSuccessNavigateContext {
  /** The operation's answer; anything but a record counts as {}. */
  result?: unknown;
  /** The route's params. */
  params?: Record<string, unknown>;
}

const TOKEN = /\$(result|params)\.([A-Za-z0-9_]+)/g;
const ROUTE_PLACEHOLDER = /:[A-Za-z_]\w*/;

function asRecord(value: unknown): Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value) ? (value as Record<string, unknown>) : {};
}

function resolveOne(declared: unknown, context: OnSuccessNavigateContext): string | null {
  if (typeof declared !== 'string' || declared.trim() === '') return null;
  if (declared === 'back') return 'back';
  const sources = { result: asRecord(context.result), params: context.params ?? {} };
  const filled = declared.replace(TOKEN, (_token, root: 'result' | 'params', key: string) => {
    const value = ownValue(sources[root], key);
    if (value === null || value === undefined || value === '') {
      const where = root === 'result' ? 'no retorno da operation' : 'nos parâmetros de rota';
      throw new Error(
        `[functional-form] onSuccess.navigate '${declared}' referencia '$${root}.${key}', mas essa chave não veio ${where} — navegação abortada (fail-fast em vez de path quebrado com segmento vazio).`,
      );
    }
    // Encoded: an id such as "a/../../x" or "x?admin=1" stays one segment of the target.
    return encodeURIComponent(String(value));
  });
  const placeholder = ROUTE_PLACEHOLDER.exec(filled);
  if (placeholder) {
    throw new Error(
      `[functional-form] onSuccess.navigate '${declared}' ainda contém um placeholder de rota não resolvido ('${placeholder[0]}'). Use o token '$result.<chave>' (retorno da operation) ou '$params.<chave>' (rota) — apenas esses dois são interpolados, ':<chave>' cru nunca vira valor.`,
    );
  }
  if (classifyLinkTarget(filled).kind === 'inert') {
    throw new Error(
      `[functional-form] onSuccess.navigate '${declared}' resolve para '${filled}', que a política de links recusa — só caminhos do app ("/…", "#…") e endereços http(s) absolutos são destinos.`,
    );
  }
  return filled;
}

/**
 * Where to go after a successful submit: "back", or the declared target with its "$result.{key}" and
 * "$params.{key}" tokens filled (each value encoded as one URL component). The target must pass
 * the one link policy; when the primary target cannot resolve, the fallback is tried. Null when
 * nothing is declared.
 *
 * @example
 * resolveOnSuccessNavigate('/pedidos/$result.id', { result: { id: 42 } }); // '/pedidos/42'
 */
export function resolveOnSuccessNavigate(declared: unknown, context: OnSuccessNavigateContext, fallback?: unknown): string | null {
  if (fallback === undefined) return resolveOne(declared, context);
  try {
    return resolveOne(declared, context);
  } catch {
    return resolveOne(fallback, context);
  }
}

/** Whether the primary target resolves (without throwing). */
export function onSuccessNavigateResolvesPrimary(declared: unknown, context: OnSuccessNavigateContext): boolean {
  try {
    resolveOne(declared, context);
    return true;
  } catch {
    return false;
  }
}
