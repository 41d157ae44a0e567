import { readOwnMember } from '@mfe/interface';

/** A non-null object that is not a list. */
export function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

/** The value when it is a record, else an empty object. */
export function asRecord(value: unknown): Record<string, unknown> {
  return isRecord(value) ? value : {};
}

/** A string with non-blank content, else undefined. */
export function readString(value: unknown): string | undefined {
  return typeof value === 'string' && value.trim() !== '' ? value : undefined;
}

/** A boolean, else the fallback. */
export function readBoolean(value: unknown, fallback = false): boolean {
  return typeof value === 'boolean' ? value : fallback;
}

/** A list, else an empty list. */
export function readArray(value: unknown): unknown[] {
  return Array.isArray(value) ? value : [];
}

const FROM_END = /^-\d+$/;
/** The element at a position inside the list, else undefined (a count from the end may go past the start). */
function elementAt(list: unknown[], index: number): unknown {
  return index >= 0 && index < list.length ? list[index] : undefined;
}

const INDEX = /^\d+$/;

/**
 * Walks a dotted path. In a list: "length", an index, or "-n" counting from the end ("-1" is the
 * last element); in a record: an own member of that name (so "-1" is an ordinary key and
 * "__proto__" or "constructor" reach nothing inherited); anything else gives undefined.
 *
 * @example
 * getByPath({ items: [{ id: 'a' }, { id: 'b' }] }, 'items.-1.id'); // 'b'
 */
export function getByPath(source: unknown, path: string): unknown {
  if (path === '') return source;
  let current = source;
  for (const segment of path.split('.')) {
    if (Array.isArray(current)) {
      if (segment === 'length') current = current.length;
      else if (FROM_END.test(segment)) current = elementAt(current, current.length + Number(segment));
      else if (INDEX.test(segment)) current = elementAt(current, Number(segment));
      else return undefined;
    } else if (isRecord(current)) {
      current = readOwnMember(current, segment);
    } else {
      return undefined;
    }
  }
  return current;
}
