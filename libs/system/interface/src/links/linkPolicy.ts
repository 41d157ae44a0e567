/**
 * What a link may do with its target:
 * - "external": an absolute http(s) address, opened apart from the shell (no opener, no referrer);
 * - "in-app": "#…" or a path starting with a single "/", navigated inside the shell;
 * - "inert": anything else; the link renders without a target and does nothing.
 */
export type LinkTargetKind = 'external' | 'in-app' | 'inert';

export type LinkTargetDecision =
  | { kind: 'external'; href: string; rel: 'noopener noreferrer'; target: '_blank' }
  | { kind: 'in-app'; href: string }
  | { kind: 'inert' };

const INERT: LinkTargetDecision = Object.freeze({ kind: 'inert' });

// Browsers drop C0 controls and spaces around an address and tabs and newlines inside it before
// reading its scheme, so "\u0001java\tscript:" still runs script. Any control character anywhere,
// and any blank around the text, makes the target inert instead of being cleaned up.
const CONTROL = /[\u0000-\u001f\u007f-\u009f]/;
const BLANK_AROUND = /^\s|\s$/;
const HTTP_PREFIX = /^https?:\/\//i;

function isPlainText(target: string): boolean {
  return target !== '' && !CONTROL.test(target) && !BLANK_AROUND.test(target);
}

/** "/…" but not "//host" nor "/\host": browsers read both as another host. */
function isInAppPath(target: string): boolean {
  return target.startsWith('/') && target[1] !== '/' && target[1] !== '\\';
}

function isExternalAddress(target: string): boolean {
  if (!HTTP_PREFIX.test(target) || target.includes('\\')) return false;
  try {
    const url = new URL(target);
    return (url.protocol === 'http:' || url.protocol === 'https:') && url.hostname !== '';
  } catch {
    return false;
  }
}

/**
 * The one rule for every link the shell draws, whoever wrote its target (a layout document, a
 * schema node, a remote micro-frontend). Only three forms are trusted; everything else ("javascript:",
 * "data:", "//host", relative paths, and disguised forms) is inert.
 *
 * @example
 * classifyLinkTarget('/caixa');               // { kind: 'in-app', href: '/caixa' }
 * classifyLinkTarget('javascript:alert(1)');  // { kind: 'inert' }
 */
export function classifyLinkTarget(target: unknown): LinkTargetDecision {
  if (typeof target !== 'string' || !isPlainText(target)) return INERT;
  if (target.startsWith('#') || isInAppPath(target)) return { kind: 'in-app', href: target };
  if (isExternalAddress(target)) return { kind: 'external', href: target, rel: 'noopener noreferrer', target: '_blank' };
  return INERT;
}
