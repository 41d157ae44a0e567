import { logOnce } from '../../resolvers/logOnce';

/**
 * Writes a layout configuration error as "[shell-layout] {text}", once per distinct text for the
 * page's life.
 *
 * @example
 * reportRegionIssue("regiao 'header': position 'middle' fora do vocabulario (...)");
 */
export function reportRegionIssue(text: string): void {
  logOnce('error', `[shell-layout] ${text}`);
}
