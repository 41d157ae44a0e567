export const CIRCUIT_OPEN_MESSAGE = 'offline: circuito aberto';
export const PROBE_RUNNING_MESSAGE = 'offline: sonda em andamento';

/** A call refused by the connectivity monitor without being made. */
export class OfflineError extends Error {
  constructor(message: string = CIRCUIT_OPEN_MESSAGE) {
    super(message);
    this.name = 'OfflineError';
  }
}
