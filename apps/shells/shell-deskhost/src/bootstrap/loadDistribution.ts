import { parseDistribution, type Distribution } from '@mfe/mfe-registry';
import { readDistribution } from '../station/host/hostCommands';

/**
 * Reads "distribution.json" through the host and validates it. Rejects with the validation
 * message, or with the host's own rejection text when it could not read the file.
 */
export async function loadDistribution(): Promise<Distribution> {
  return parseDistribution(await readDistribution());
}
