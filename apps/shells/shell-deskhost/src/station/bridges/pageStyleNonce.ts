/**
 * The nonce the host gave the page's own style element, or undefined outside the host. The
 * browser hides the attribute after parsing; the `nonce` property still holds it.
 */
export function pageStyleNonce(): string | undefined {
  const styled = document.querySelector<HTMLStyleElement>('style[nonce]');
  return styled?.nonce || styled?.getAttribute('nonce') || undefined;
}
