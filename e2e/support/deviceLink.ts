import assert from 'node:assert/strict';
import type { DevBackendHandle } from '@varnoq/dev-backend';
import { control, requestsTo, type JournalEntry } from './backendControl.ts';
import { answerPairingLink } from './pairingScreen.ts';
import { PAIRED_STATION, textOf } from './shellStations.ts';
import type { Station } from './station.ts';

/** The heartbeat's path under the device service. */
export const HEARTBEAT_PATH = '/device/v1/devices/me/heartbeat';

/** A heartbeat as the back end's journal kept it. */
export interface HeartbeatRequest extends JournalEntry {
  /** ISO-8601 time of arrival. */
  at: string;
  body?: unknown;
}

export interface Acknowledgement {
  deviceId: string;
  commandId: string;
  type: string;
  acknowledgedAt: number;
}

/**
 * Pairs a station that shows the pairing form with `link`, handed over by a second launch as a
 * click on it would, and confirmed on screen as the operator would.
 */
export async function pairByDeepLink(station: Station, link: string): Promise<void> {
  const second = await station.launchAgain([link]);
  assert.equal(second.code, 0, second.stderr);
  await answerPairingLink(station, 'Confirmar pareamento');
  await textOf(station.driver, PAIRED_STATION, 30_000);
}

/** The heartbeats `deviceId` sent, oldest first (`sinceSeq` leaves out earlier requests). */
export async function heartbeatsOf(backend: DevBackendHandle, deviceId: string, sinceSeq = 0): Promise<HeartbeatRequest[]> {
  const beats = (await requestsTo(backend, 'device-api', HEARTBEAT_PATH)) as HeartbeatRequest[];
  return beats.filter((beat) => beat.method === 'POST' && beat.auth === `device:${deviceId}` && beat.seq > sinceSeq);
}

/** The commands the back end recorded as acknowledged by `deviceId`, oldest first. */
export async function acknowledgementsOf(backend: DevBackendHandle, deviceId: string): Promise<Acknowledgement[]> {
  return (await control<Acknowledgement[]>(backend, 'GET', '/acknowledgements')).filter((ack) => ack.deviceId === deviceId);
}

/** Queues a remote command for `deviceId`; the next heartbeat answer delivers it. */
export async function queueCommand(backend: DevBackendHandle, deviceId: string, type: string): Promise<void> {
  await control(backend, 'POST', `/devices/${encodeURIComponent(deviceId)}/commands`, { type });
}
