/** A declared value as an error text quotes it: JSON (its text form when JSON has none), cut to `limit` characters. */
export function quoteJson(value: unknown, limit: number): string {
  return (JSON.stringify(value) ?? String(value)).slice(0, limit);
}
