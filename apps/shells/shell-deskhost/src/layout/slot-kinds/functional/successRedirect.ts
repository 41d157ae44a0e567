import { classifyLinkTarget } from '@mfe/interface';

/**
 * Where to go after a successful submit: the operation's `successRedirect` when the link policy
 * calls it a path of this station. The target comes from a served document, so anything else
 * (another site, a script URL) is reported and not followed.
 */
export function successRedirectPath(target: string | undefined): string | null {
  if (!target) return null;
  const decision = classifyLinkTarget(target);
  if (decision.kind === 'in-app') return decision.href;
  console.warn(`[functional-form-slot] successRedirect "${target}" não é um caminho desta estação — ignorado.`);
  return null;
}
