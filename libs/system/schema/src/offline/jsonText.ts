/** A declared value as messages quote it: its JSON, or its text form when it has none (undefined, a function). */
export function jsonText(value: unknown, limit?: number): string {
  let text: string;
  try {
    text = JSON.stringify(value) ?? String(value);
  } catch {
    // A cyclic or BigInt value: its text form still names it.
    text = String(value);
  }
  return limit === undefined ? text : text.slice(0, limit);
}
