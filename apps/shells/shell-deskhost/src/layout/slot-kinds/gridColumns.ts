/** Two equal columns, when the layout names none. */
export const DEFAULT_SPLIT_COLUMNS = '1fr 1fr';

/**
 * The grid's template columns from a resolved `columns` list of track texts ("2fr", "320px"),
 * joined by spaces; two equal columns when the value is not a list or holds no track.
 *
 * @example
 * splitTemplateColumns(['2fr', '1fr']); // '2fr 1fr'
 */
export function splitTemplateColumns(columns: unknown): string {
  if (!Array.isArray(columns)) return DEFAULT_SPLIT_COLUMNS;
  const tracks = columns.filter((track): track is string => typeof track === 'string' && track.trim() !== '');
  return tracks.length > 0 ? tracks.join(' ') : DEFAULT_SPLIT_COLUMNS;
}
