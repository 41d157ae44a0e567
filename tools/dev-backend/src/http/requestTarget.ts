/**
 * The request target as a URL, or null when it cannot be parsed (an absolute form with a broken
 * host, for example), so that a mangled request answers 400 instead of failing the server.
 */
export function parseRequestTarget(target: string | undefined): URL | null {
  try {
    return new URL(target ?? '/', 'https://placeholder.invalid');
  } catch {
    return null;
  }
}
