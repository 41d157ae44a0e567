/** React-Native property names and the DOM attribute each becomes. */
const RENAMED: Readonly<Record<string, string>> = {
  testID: 'data-testid',
  accessibilityLabel: 'aria-label',
  accessibilityRole: 'role',
  accessibilityHint: 'aria-describedby',
  accessibilityLiveRegion: 'aria-live',
  numberOfLines: 'data-rn-number-of-lines',
};

/** An event handler property by name ("onClick", "onclick"): only functions may pass. */
const HANDLER_NAME = /^on[a-z]/i;

/**
 * Turns the React-Native-style properties a micro-frontend passes into DOM properties. Undefined
 * values are dropped and the React-Native names renamed; everything else passes, except what would
 * let data write markup or script into the page: `dangerouslySetInnerHTML`, and event handler
 * properties that are not functions (a handler written as text is an inline script).
 *
 * @example
 * rnToDomProps({ testID: 'x', accessibilityLabel: 'Fechar' }); // { 'data-testid': 'x', 'aria-label': 'Fechar' }
 */
export function rnToDomProps(props: Readonly<Record<string, unknown>>): Record<string, unknown> {
  const dom: Record<string, unknown> = {};
  for (const [name, value] of Object.entries(props)) {
    if (value === undefined || name === 'dangerouslySetInnerHTML') continue;
    if (HANDLER_NAME.test(name) && typeof value !== 'function') continue;
    dom[RENAMED[name] ?? name] = value;
  }
  return dom;
}
