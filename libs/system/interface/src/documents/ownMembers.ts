/**
 * Readers and writers for JSON-shaped documents that never reach inherited members: documents
 * come from the network, so a key such as "__proto__" or "constructor" must read and write as an
 * ordinary own member and never touch `Object.prototype`.
 */

/** A non-null object that is not a list. */
export function isDocumentObject(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

/** An object built by an object literal or `JSON.parse` (or with a null prototype): the only kind documents rebuild. */
export function isPlainObject(value: unknown): value is Record<string, unknown> {
  if (!isDocumentObject(value)) return false;
  const proto: unknown = Object.getPrototypeOf(value);
  return proto === Object.prototype || proto === null;
}

/** The object's own member `key`, or undefined; inherited members are never read. */
export function readOwnMember(source: object, key: string): unknown {
  return Object.hasOwn(source, key) ? (source as Record<string, unknown>)[key] : undefined;
}

/** Sets an own, enumerable member even when `key` is "__proto__" (plain assignment would change the prototype). */
export function writeOwnMember(target: Record<string, unknown>, key: string, value: unknown): void {
  // Documents are rebuilt member by member on every draw: a new member of a plain object is
  // assigned, which makes the same own member and keeps the object fast (defining each one is
  // several times slower). On a plain object only "__proto__" reaches an inherited setter.
  if (key !== '__proto__' && isPlainObject(target) && !Object.hasOwn(target, key)) {
    target[key] = value;
    return;
  }
  Object.defineProperty(target, key, { value, enumerable: true, writable: true, configurable: true });
}
