import { after, before } from 'node:test';
import { startDevBackend, type DevBackendHandle, type DevBackendOptions } from '@varnoq/dev-backend';
import { Station } from './station.ts';

/** The development back end on a free port, with its control API (and any other `options`). */
export const startControlledBackend = (options: DevBackendOptions = {}): Promise<DevBackendHandle> =>
  startDevBackend({ port: 0, control: true, controlPort: 0, logRequests: false, ...options });

export interface StationSuite {
  backend: DevBackendHandle;
  station: Station;
}

/**
 * A fresh station and a controlled back end for the enclosing suite, stopped after it. A test may
 * replace `station` (a restart) or close `backend` (offline); what is there at the end is stopped.
 */
export function stationWithBackend(): StationSuite {
  const suite = {} as StationSuite;
  before(async () => {
    suite.backend = await startControlledBackend();
    suite.station = await Station.start();
  });
  after(async () => {
    await suite.station?.stop();
    await suite.backend?.close();
  });
  return suite;
}
