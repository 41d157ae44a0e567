import type { DeskhostPairingCapability } from './createDeskhostPairingCapability';

export interface HeartbeatLoopOptions {
  endpoint: string;
  getAuthToken: () => string | null | undefined;
  intervalSec?: number;
  capability: DeskhostPairingCapability;
  onError?: (error: unknown) => void;
  /** Called after every accepted heartbeat: the device credential was just honoured. */
  onSuccess?: () => void;
  /** Bound of one heartbeat request; a hung connection must not silence later beats. */
  requestTimeoutMs?: number;
}

export interface HeartbeatLoopHandle {
  stop(): void;
  isRunning(): boolean;
}

/** Statuses by which the back end says the device is gone or may not work. */
const REVOKED_STATUSES = new Set([401, 403, 404]);

export const HEARTBEAT_REQUEST_TIMEOUT_MS = 20000;

/** The heartbeat address under a device service base. */
export function heartbeatEndpoint(deviceApiBase: string): string {
  return `${deviceApiBase.replace(/\/+$/, '')}/device/v1/devices/me/heartbeat`;
}

/**
 * Beats at once and then every `intervalSec`: acknowledges the last executed command (until a
 * beat is accepted) and executes the command the answer names. Only a revoking status unpairs.
 */
export function startHeartbeatLoop(options: HeartbeatLoopOptions): HeartbeatLoopHandle {
  const intervalMs = (options.intervalSec ?? 60) * 1000;
  const requestTimeoutMs = options.requestTimeoutMs ?? HEARTBEAT_REQUEST_TIMEOUT_MS;
  let ticking = false;
  let processed: string | null = null;
  let timer: ReturnType<typeof setInterval> | null = null;

  const beat = async (token: string) => {
    const controller = new AbortController();
    const limit = setTimeout(() => controller.abort(new Error(`heartbeat: sem resposta em ${Math.round(requestTimeoutMs / 1000)} s`)), requestTimeoutMs);
    try {
      const response = await globalThis.fetch(options.endpoint, {
        method: 'POST',
        headers: { 'Content-Type': 'application/json', Authorization: `Bearer ${token}` },
        body: JSON.stringify(processed === null ? {} : { processedCommand: processed }),
        signal: controller.signal,
      });
      if (!response.ok) {
        if (REVOKED_STATUSES.has(response.status)) options.capability.dispatchCommand({ type: 'auth-expired' });
        return;
      }
      processed = null;
      options.onSuccess?.();
      const answer: unknown = await response.json();
      const pending = typeof answer === 'object' && answer !== null ? (answer as Record<string, unknown>).pendingCommand : undefined;
      if (typeof pending === 'string' && pending) {
        processed = pending;
        options.capability.dispatchCommand({ type: pending });
      }
    } finally {
      clearTimeout(limit);
    }
  };

  const tick = async () => {
    if (ticking) return;
    ticking = true;
    try {
      const token = options.getAuthToken();
      if (token) await beat(token);
    } catch (error) {
      options.onError?.(error);
    } finally {
      ticking = false;
    }
  };

  timer = setInterval(() => void tick(), intervalMs);
  void tick();
  return {
    stop() {
      if (timer !== null) clearInterval(timer);
      timer = null;
    },
    isRunning: () => timer !== null,
  };
}
