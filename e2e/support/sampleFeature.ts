import { waitFor } from './processes.ts';
import type { Station } from './station.ts';

/** The rows of the sample feature's product list. */
export const SAMPLE_PRODUCTS = '[data-testid="sample-feature"] li';

/** The text of every product row the sample feature shows, once it shows some. */
export const productRows = (station: Station): Promise<string[]> =>
  waitFor(
    'the product rows',
    async () => {
      const rows = (await station.driver.executeScript(`return [...document.querySelectorAll(arguments[0])].map((li) => li.textContent);`, SAMPLE_PRODUCTS)) as string[];
      return rows.length > 0 ? rows : null;
    },
    30_000,
  );
