import type { PairingCommand, PairingCommandHandler } from '@mfe/pairing';

/** The in-process channel of remote commands: handlers in subscription order, each held once. */
export function createCommandChannel() {
  const handlers = new Set<PairingCommandHandler>();
  return {
    subscribe(handler: PairingCommandHandler): () => void {
      handlers.add(handler);
      return () => {
        handlers.delete(handler);
      };
    },
    /** Calls every handler; one that throws does not keep the command from the others. */
    dispatch(command: PairingCommand): void {
      for (const handler of [...handlers]) {
        try {
          handler(command);
        } catch {
          // A failing handler is its owner's problem; delivery goes on.
        }
      }
    },
    clear(): void {
      handlers.clear();
    },
  };
}
