/**
 * The URL query as the query controls edit it: parameter name to its values in order. A Map, so
 * that a parameter named "__proto__" or "constructor" is a parameter like any other.
 */
export type QueryState = Map<string, string[]>;

/** The query state of a query string (with or without its "?"); "+" reads as a space. */
export function parseQueryState(search: string): QueryState {
  const state: QueryState = new Map();
  for (const [name, value] of new URLSearchParams(search)) {
    const values = state.get(name);
    if (values) values.push(value);
    else state.set(name, [value]);
  }
  return state;
}

/** "?" and the pairs in order, encoded; "" for an empty state. */
export function formatQueryState(state: QueryState): string {
  const params = new URLSearchParams();
  for (const [name, values] of state) for (const value of values) params.append(name, value);
  const text = params.toString();
  return text === '' ? '' : `?${text}`;
}

/** A copy whose lists can be changed without touching the original. */
export function copyQueryState(state: QueryState): QueryState {
  return new Map([...state].map(([name, values]) => [name, [...values]]));
}

/** Whether two states hold the same parameters with the same values in the same order. */
export function sameQueryState(a: QueryState, b: QueryState): boolean {
  return formatQueryState(a) === formatQueryState(b);
}
