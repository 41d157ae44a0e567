import { assertDistribution } from './assertDistribution';
import type { Distribution } from './types';

/**
 * Parses the text of "distribution.json" and validates it (see `assertDistribution`).
 *
 * @example
 * parseDistribution('nope'); // throws 'distribution.json inválido: não é JSON (Unexpected token …)'
 */
export function parseDistribution(text: string): Distribution {
  let raw: unknown;
  try {
    raw = JSON.parse(text);
  } catch (err) {
    const message = err instanceof Error ? err.message : String(err);
    throw new Error(`distribution.json inválido: não é JSON (${message})`);
  }
  return assertDistribution(raw);
}
