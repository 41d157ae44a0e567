import type { Distribution, DistributionPairing } from './types';

const INVALID = 'distribution.json inválido:';
const REQUIRED_TEXT_FIELDS = ['distId', 'productName', 'identifier', 'deeplinkScheme'] as const;

type JsonObject = Record<string, unknown>;

// Arrays are objects to `typeof`, but never a valid description or icon table.
function isObject(value: unknown): value is JsonObject {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

function isFilledText(value: unknown): value is string {
  return typeof value === 'string' && value.length > 0;
}

// The pairing screen sends requests to this origin, so "https://" alone, or text that does not
// parse as a URL, is refused here rather than failing at the first pairing attempt.
function isAbsoluteHttpsUrl(value: unknown): value is string {
  if (typeof value !== 'string' || !value.startsWith('https://')) return false;
  try {
    return new URL(value).hostname.length > 0;
  } catch {
    return false;
  }
}

/**
 * Checks a parsed "distribution.json" and keeps only the known fields. Throws at the first
 * failure, in a fixed order, with the message the distribution error screen shows.
 *
 * @example
 * assertDistribution(JSON.parse(text)).pairing.host; // 'https://api.brisko.com.br'
 */
export function assertDistribution(raw: unknown): Distribution {
  if (!isObject(raw)) throw new Error(`${INVALID} não é um objeto`);
  for (const field of REQUIRED_TEXT_FIELDS) {
    if (!isFilledText(raw[field])) throw new Error(`${INVALID} campo "${field}" obrigatório`);
  }
  const window = raw.window;
  if (
    !isObject(window) ||
    !isFilledText(window.title) ||
    typeof window.width !== 'number' ||
    typeof window.height !== 'number'
  ) {
    throw new Error(`${INVALID} campo "window.{title,width,height}" obrigatório`);
  }
  const pairing = raw.pairing;
  if (!isObject(pairing) || !isAbsoluteHttpsUrl(pairing.host)) {
    throw new Error(`${INVALID} "pairing.host" deve ser URL HTTPS absoluta`);
  }
  if (!isObject(raw.icons)) throw new Error(`${INVALID} campo "icons" obrigatório`);

  const validPairing: DistributionPairing = { host: pairing.host };
  if (typeof pairing.channelHint === 'string') validPairing.channelHint = pairing.channelHint;
  return {
    distId: raw.distId as string,
    productName: raw.productName as string,
    identifier: raw.identifier as string,
    deeplinkScheme: raw.deeplinkScheme as string,
    window: { title: window.title, width: window.width, height: window.height },
    pairing: validPairing,
    icons: raw.icons,
  };
}
