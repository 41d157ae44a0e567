/** The body member that carries a write's idempotency id; the same name on client and server. */
export const CLIENT_REQUEST_ID_FIELD = 'clientRequestId';

const HEX = '0123456789abcdef';

function randomHex(): string {
  return HEX[Math.floor(Math.random() * 16)] as string;
}

/** A version-4 UUID's textual form from pseudo-random digits, for web views without `randomUUID`. */
function fallbackUuid(): string {
  let text = '';
  for (let position = 0; position < 36; position += 1) {
    if (position === 8 || position === 13 || position === 18 || position === 23) text += '-';
    else if (position === 14) text += '4';
    else if (position === 19) text += HEX[8 + Math.floor(Math.random() * 4)];
    else text += randomHex();
  }
  return text;
}

function randomUuid(): string {
  try {
    const uuid = globalThis.crypto?.randomUUID?.();
    if (typeof uuid === 'string' && uuid.length === 36) return uuid;
  } catch {
    // A web view whose generator is present but refuses (an insecure context): use the fallback.
  }
  return fallbackUuid();
}

/**
 * A new idempotency id, "crq_" and a UUID. Generated once, when the write is born, and reused by
 * every resend: the server recognises a repeat by it.
 *
 * @example
 * const body = { [CLIENT_REQUEST_ID_FIELD]: createClientRequestId(), items };
 */
export function createClientRequestId(): string {
  return `crq_${randomUuid()}`;
}

export function isClientRequestId(value: unknown): value is string {
  return typeof value === 'string' && value.startsWith('crq_') && value.length > 4;
}
