import { ownValue } from './payloadTemplate';

function escapeRegExp(text: string): string {
  return text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
}

function tokenPattern(prefix: string): RegExp {
  return new RegExp(`${escapeRegExp(prefix)}([A-Za-z0-9_]+)`, 'g');
}

/**
 * Every "{prefix}{name}" inside a text replaced by the text of `values[name]` ("" for null or
 * undefined), passed through `encode` when given.
 *
 * @example
 * interpolateSubstring('/cities?uf=$values.state', '$values.', { state: 'SP' }); // '/cities?uf=SP'
 */
export function interpolateSubstring(
  text: string,
  prefix: string,
  values: Record<string, unknown>,
  encode?: (value: string) => string,
): string {
  return text.replace(tokenPattern(prefix), (_token, name: string) => {
    const value = ownValue(values, name);
    const plain = value === null || value === undefined ? '' : String(value);
    return encode ? encode(plain) : plain;
  });
}

/** Whether at least one "{prefix}{name}" token occurs in the text. */
export function hasSubstringToken(text: string, prefix: string): boolean {
  return tokenPattern(prefix).test(text);
}

/**
 * An option source's endpoint with its "$values.{key}" tokens filled from the draft. Each value
 * is URL-component encoded: a typed "a&b=c" or "../x" stays one value of one parameter and can
 * neither add parameters nor change the path.
 */
export function resolveOptionsEndpoint(endpoint: string, values: Record<string, unknown>): string {
  return interpolateSubstring(endpoint, '$values.', values, encodeURIComponent);
}
