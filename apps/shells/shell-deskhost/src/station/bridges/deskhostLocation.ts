import type { ILocation } from '@mfe/interface';

/** The router's location and route parameters, as the bridge reads them. */
export interface RouterLocationParts {
  pathname: string;
  search: string;
  hash: string | undefined;
  params: Readonly<Record<string, string | undefined>>;
}

/**
 * The location contract: one query entry per search parameter (the last value wins when a name
 * repeats), only the route parameters that hold text, and "" for no hash.
 */
export function toShellLocation({ pathname, search, hash, params }: RouterLocationParts): ILocation {
  // fromEntries defines own members, so a parameter named "__proto__" stays an ordinary entry.
  const query = Object.fromEntries(new URLSearchParams(search));
  const textParams = Object.fromEntries(
    Object.entries(params).filter((entry): entry is [string, string] => typeof entry[1] === 'string'),
  );
  return { pathname, query, params: textParams, hash: hash ?? '' };
}
