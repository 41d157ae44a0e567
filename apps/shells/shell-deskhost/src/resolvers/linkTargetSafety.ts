const SCHEME = /^([A-Za-z][A-Za-z0-9+.-]*):/;
// What a browser's URL parser ignores: C0 controls and spaces around the text, tabs and newlines inside.
const STRIPPED_AROUND = /^[\u0000-\u0020]+|[\u0000-\u0020]+$/g;
const STRIPPED_INSIDE = /[\t\n\r]/g;

/**
 * Whether an address may become a link's "href": a path, fragment or query of this page, or an
 * absolute http(s) address. Addresses come from layout data, so a "javascript:", "data:" or any
 * other scheme (also when disguised with tabs, newlines or leading controls, which browsers
 * ignore) would run or open something the shell cannot vouch for.
 */
export function isSafeLinkTarget(address: string): boolean {
  const seen = address.replace(STRIPPED_AROUND, '').replace(STRIPPED_INSIDE, '');
  const scheme = SCHEME.exec(seen)?.[1]?.toLowerCase();
  return scheme === undefined || scheme === 'http' || scheme === 'https';
}
