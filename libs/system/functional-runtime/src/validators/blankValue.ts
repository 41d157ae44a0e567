/** Nothing typed: null, undefined, or a text of blanks only. Lists, numbers and booleans are values. */
export function isBlankValue(value: unknown): boolean {
  return value === null || value === undefined || (typeof value === 'string' && value.trim() === '');
}

/** The value as text, trimmed; "" for null and undefined. */
export function trimmedText(value: unknown): string {
  return value === null || value === undefined ? '' : String(value).trim();
}
