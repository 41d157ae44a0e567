const PREFIX_PATTERN = /^[A-Za-z0-9_-]+$/;

/** The clock and random source of an entity id generator. */
export interface EntityIdSources {
  now?: () => number;
  random?: () => number;
}

function randomBase36(random: () => number, length: number): string {
  let text = '';
  for (let index = 0; index < length; index += 1) text += Math.floor(random() * 36).toString(36);
  return text;
}

/**
 * An entity id generator: {prefix}_{millis}_{seq}{random}. Within one generator the pair
 * (millis, seq) never repeats, even in one millisecond or across a clock that went back.
 */
export function createEntityIdGenerator({ now = Date.now, random = Math.random }: EntityIdSources = {}): (prefix: string) => string {
  let lastMillis = Number.NEGATIVE_INFINITY;
  let seq = 0;
  return (prefix: string) => {
    if (typeof prefix !== 'string' || prefix === '') throw new Error('createEntityId: prefix obrigatório (string não-vazia).');
    if (!PREFIX_PATTERN.test(prefix)) {
      throw new Error(`createEntityId: prefix inválido ${JSON.stringify(prefix)} — use apenas letras, números, "-" e "_".`);
    }
    const clock = now();
    if (clock > lastMillis) {
      lastMillis = clock;
      seq = 0;
    } else {
      seq += 1;
    }
    return `${prefix}_${lastMillis}_${seq.toString(36)}${randomBase36(random, 7)}`;
  };
}

/**
 * A new entity id for a record born on this station, such as "bag_1718000000000_0k3j9x2a".
 *
 * @example
 * const bagId = createEntityId('bag');
 */
export const createEntityId: (prefix: string) => string = createEntityIdGenerator();

/** The text before the first "_" of an entity id, or null. */
export function entityIdPrefix(id: unknown): string | null {
  if (typeof id !== 'string') return null;
  const end = id.indexOf('_');
  return end > 0 ? id.slice(0, end) : null;
}
