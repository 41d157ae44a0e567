import { classifyLinkTarget, reportInertLink } from '@mfe/interface/link-policy';
import { errorMessage } from '../diagnostics/errorMessage';
import { schemaError } from '../diagnostics/schemaLog';
import type { SchemaContext } from '../model/schemaTypes';

/** Navigation may answer with a promise; its rejection is logged, never left unhandled. */
function settle(outcome: unknown, target: string): void {
  if (outcome instanceof Promise) {
    outcome.catch((error: unknown) => schemaError(`[schema] navegação para '${target}' falhou: ${errorMessage(error)}`));
  }
}

/**
 * The press handler of a document's link target, decided by the shell's one link policy: an
 * in-app target is pushed on the context's navigation, an absolute http(s) address opens apart
 * when the host can open one, and anything else ("javascript:", "//host", relative text) is
 * inert and reported. Undefined means the element is not pressable.
 */
export function linkPress(ctx: SchemaContext, target: string | undefined): (() => void) | undefined {
  if (target === undefined || target === '') return undefined;
  const decision = classifyLinkTarget(target);
  const navigation = ctx.navigation;
  if (decision.kind === 'in-app') return navigation ? () => settle(navigation.push(decision.href), decision.href) : undefined;
  if (decision.kind === 'external') {
    const openExternal = navigation?.openExternal;
    return openExternal ? () => settle(openExternal.call(navigation, decision.href), decision.href) : undefined;
  }
  reportInertLink(target);
  return undefined;
}

/**
 * Follows a target decided by the link policy, as a step of an action: an in-app target is pushed
 * (or replaces the current place), an http(s) address opens apart, anything else is reported as
 * inert and not followed. Answers whether the target was followed.
 */
export function linkNavigation(navigation: SchemaContext['navigation'], target: string, mode: 'push' | 'replace' = 'push'): boolean {
  const decision = classifyLinkTarget(target);
  if (decision.kind === 'in-app' && navigation) {
    settle(mode === 'replace' ? navigation.replace(decision.href) : navigation.push(decision.href), decision.href);
    return true;
  }
  if (decision.kind === 'external' && navigation?.openExternal) {
    settle(navigation.openExternal(decision.href), decision.href);
    return true;
  }
  if (decision.kind === 'inert') reportInertLink(target);
  return false;
}
