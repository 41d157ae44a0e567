import { createHash, randomBytes, timingSafeEqual } from 'node:crypto';
import { DEMO_TENANT, type ServiceId } from '../tenant';

/** The statuses a revoked device's heartbeat answers: deleted or disabled, no licence, unknown. */
export const REVOCATION_STATUSES = [401, 403, 404] as const;
export type RevocationStatus = (typeof REVOCATION_STATUSES)[number];

export interface RemoteCommand {
  id: string;
  type: string;
  payload?: unknown;
  queuedAt: number;
  /** When the command was last handed out in a heartbeat answer. */
  deliveredAt: number | null;
  deliveries: number;
}

export interface Acknowledgement {
  deviceId: string;
  commandId: string;
  type: string;
  acknowledgedAt: number;
}

export interface DeviceRecord {
  id: string;
  state: 'provisioned' | 'paired';
  model: string | null;
  hostIdentifier: string | null;
  provisionedAt: number;
  pairedAt: number | null;
  lastHeartbeatAt: number | null;
  revokedStatus: RevocationStatus | null;
  /** Queued commands, oldest first; the head is the one being delivered. */
  commands: RemoteCommand[];
  /** Acknowledgements that named no command awaiting one (repeats of at-least-once delivery). */
  ignoredAcknowledgements: number;
  /** Service ids left out of the services map this device receives when it pairs. */
  omittedServices: ServiceId[];
  /** The tenant the device belongs to: its pairing and its tokens are that tenant's. */
  tenantId: string;
  /** The layout the device draws; undefined for its tenant's own layout. */
  layoutId?: string;
  secretHash: Buffer | null;
}

export type HeartbeatOutcome =
  | { ok: true; pendingCommand: string | null }
  | { ok: false; status: RevocationStatus };

export interface DeviceRegistry {
  create(options?: { omittedServices?: ServiceId[]; tenantId?: string; layoutId?: string }): DeviceRecord;
  get(id: string): DeviceRecord | undefined;
  list(): DeviceRecord[];
  /** Marks the device paired and answers its new stable secret (kept only as a hash). */
  pair(id: string, details: { model: string | null; hostIdentifier: string | null }): string;
  checkSecret(id: string, secret: string): boolean;
  revoke(id: string, status: RevocationStatus): boolean;
  restore(id: string): boolean;
  enqueueCommand(id: string, type: string, payload?: unknown): RemoteCommand | null;
  heartbeat(id: string, processedCommand: string | null): HeartbeatOutcome;
  acknowledgements(): Acknowledgement[];
  clear(): void;
}

/**
 * Devices of the tenant with their secrets, revocation and remote command queues.
 *
 * Commands are delivered at least once: the head of a device's queue is answered as
 * `pendingCommand` on every heartbeat until a heartbeat acknowledges it by type
 * (`processedCommand`). That acknowledgement is recorded once and removes the command; a repeated
 * acknowledgement (the station resends it while it is not sure it arrived) only counts as ignored.
 * Acknowledgements carry a type, not an id, so an acknowledgement is matched against the command
 * actually delivered, never against one still waiting behind it.
 */
export function createDeviceRegistry(options: { now?: () => number } = {}): DeviceRegistry {
  const now = options.now ?? Date.now;
  const devices = new Map<string, DeviceRecord>();
  const acks: Acknowledgement[] = [];
  let commandSeq = 0;

  return {
    create({ omittedServices = [], tenantId = DEMO_TENANT.tenantId, layoutId } = {}) {
      const device: DeviceRecord = {
        id: `dev_${randomBytes(6).toString('hex')}`,
        state: 'provisioned',
        model: null,
        hostIdentifier: null,
        provisionedAt: now(),
        pairedAt: null,
        lastHeartbeatAt: null,
        revokedStatus: null,
        commands: [],
        ignoredAcknowledgements: 0,
        omittedServices,
        tenantId,
        ...(layoutId === undefined ? {} : { layoutId }),
        secretHash: null,
      };
      devices.set(device.id, device);
      return device;
    },
    get: (id) => devices.get(id),
    list: () => [...devices.values()],
    pair(id, details) {
      const device = mustGet(devices, id);
      const secret = randomBytes(32).toString('base64url');
      Object.assign(device, { state: 'paired', pairedAt: now(), secretHash: sha256(secret), ...details });
      return secret;
    },
    checkSecret(id, secret) {
      const hash = devices.get(id)?.secretHash;
      return hash != null && timingSafeEqual(hash, sha256(secret));
    },
    revoke(id, status) {
      const device = devices.get(id);
      if (!device) return false;
      device.revokedStatus = status;
      return true;
    },
    restore(id) {
      const device = devices.get(id);
      if (!device) return false;
      device.revokedStatus = null;
      return true;
    },
    enqueueCommand(id, type, payload) {
      const device = devices.get(id);
      if (!device) return null;
      commandSeq += 1;
      const command: RemoteCommand = {
        id: `cmd_${commandSeq}`,
        type,
        ...(payload === undefined ? {} : { payload }),
        queuedAt: now(),
        deliveredAt: null,
        deliveries: 0,
      };
      device.commands.push(command);
      return command;
    },
    heartbeat(id, processedCommand) {
      const device = devices.get(id);
      // A deleted device's token still verifies (it is stateless); the heartbeat is where that shows.
      if (!device || device.state !== 'paired') return { ok: false, status: 401 };
      if (device.revokedStatus !== null) return { ok: false, status: device.revokedStatus };
      device.lastHeartbeatAt = now();
      if (processedCommand !== null) {
        const head = device.commands[0];
        if (head && head.deliveredAt !== null && head.type === processedCommand) {
          device.commands.shift();
          acks.push({ deviceId: id, commandId: head.id, type: head.type, acknowledgedAt: now() });
        } else {
          device.ignoredAcknowledgements += 1;
        }
      }
      const next = device.commands[0];
      if (!next) return { ok: true, pendingCommand: null };
      next.deliveredAt = now();
      next.deliveries += 1;
      return { ok: true, pendingCommand: next.type };
    },
    acknowledgements: () => [...acks],
    clear() {
      devices.clear();
      acks.length = 0;
    },
  };
}

function mustGet(devices: Map<string, DeviceRecord>, id: string): DeviceRecord {
  const device = devices.get(id);
  if (!device) throw new Error(`unknown device ${id}`);
  return device;
}

function sha256(text: string): Buffer {
  return createHash('sha256').update(text).digest();
}
