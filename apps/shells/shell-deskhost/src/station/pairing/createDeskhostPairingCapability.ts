import type { IPairingCapability, PairedIdentity, PairingCommand, PairingCredentials, QRPayload } from '@mfe/pairing';
import { hostName } from '../host/hostCommands';
import { createCommandChannel } from './commandChannel';
import { credentialsStore } from './credentialsStore';
import { withoutTrailingSlashes } from './pairingInput';
import { boundedFetch, failureText, httpFailure, jsonObject, postJson } from './pairingRequest';

/** The desktop capability: the shared contract plus the sending side of the command channel. */
export interface DeskhostPairingCapability extends IPairingCapability {
  dispatchCommand(command: PairingCommand): void;
}

export const PAIRING_ALREADY_RUNNING = 'Pareamento já em andamento — aguarde o resultado antes de tentar de novo.';

interface PairedDevice {
  deviceId: string;
  deviceSecret: string;
  tenantId: string;
  tenantSlug?: string;
  channel: string;
  services: Record<string, string>;
}

function nonEmpty(value: unknown): value is string {
  return typeof value === 'string' && value.length > 0;
}

async function currentHostIdentifier(): Promise<string> {
  try {
    return await hostName();
  } catch {
    return '';
  }
}

function serviceBase(services: Record<string, string> | undefined, id: string): string | undefined {
  const base = services?.[id];
  return typeof base === 'string' && base ? withoutTrailingSlashes(base) : undefined;
}

async function pairByCode(request: QRPayload): Promise<PairedDevice> {
  const body = { pairCode: request.payload.pairCode, model: request.payload.model, hostIdentifier: await currentHostIdentifier() };
  const response = await postJson(request.endpoint, body);
  if (!response.ok) {
    const text = await failureText(response);
    if (response.status === 410) throw new Error('Código expirado — gere um novo (TTL de 5 minutos).');
    if (response.status === 429) throw new Error('Muitas tentativas — aguarde antes de tentar de novo.');
    throw new Error(`pair HTTP ${response.status}: ${text}`);
  }
  const answer = await jsonObject(response);
  const { deviceId, deviceSecret, tenantId, tenantSlug, channel, services } = answer;
  if (!nonEmpty(deviceId) || !nonEmpty(deviceSecret) || !nonEmpty(tenantId) || !nonEmpty(channel) || typeof services !== 'object' || !services) {
    throw new Error('pair envelope (código) incompleto: esperado {deviceId,deviceSecret,tenantId,channel,services}');
  }
  return { deviceId, deviceSecret, tenantId, tenantSlug: nonEmpty(tenantSlug) ? tenantSlug : undefined, channel, services: services as Record<string, string> };
}

async function pairByToken(request: QRPayload): Promise<PairedDevice> {
  const { payload } = request;
  const body = { deviceId: payload.deviceId, pairingToken: payload.token, model: payload.model, hostIdentifier: await currentHostIdentifier() };
  const response = await postJson(request.endpoint, body);
  if (!response.ok) throw await httpFailure('pair', response);
  const answer = await jsonObject(response);
  if (!nonEmpty(answer.deviceId) || !nonEmpty(answer.deviceSecret)) {
    throw new Error('pair envelope (QR) incompleto: esperado {deviceId,deviceSecret}');
  }
  const pick = (name: 'tenantId' | 'tenantSlug' | 'channel') => {
    const value = payload[name] ?? answer[name];
    if (!nonEmpty(value)) throw new Error(`pair: identidade incompleta — \`${name}\` ausente no QR e na resposta do pair`);
    return value;
  };
  const tenantId = pick('tenantId');
  const tenantSlug = pick('tenantSlug');
  const channel = pick('channel');
  return { deviceId: answer.deviceId, deviceSecret: answer.deviceSecret, tenantId, tenantSlug, channel, services: payload.services as Record<string, string> };
}

async function finishPairing(device: PairedDevice): Promise<PairedIdentity> {
  const deviceApi = serviceBase(device.services, 'device-api');
  if (!deviceApi) throw new Error('pair envelope missing services["device-api"]');
  const login = await postJson(`${deviceApi}/device/v1/auth/login`, { deviceId: device.deviceId, deviceSecret: device.deviceSecret });
  if (!login.ok) throw await httpFailure('pairing-auth', login);
  const session = await jsonObject(login);
  if (!nonEmpty(session.accessToken)) throw new Error('pairing-auth response missing accessToken');

  const configManager = serviceBase(device.services, 'config-manager');
  if (!configManager) throw new Error('pair envelope missing services["config-manager"]');
  const query = `tenantId=${encodeURIComponent(device.tenantId)}&channel=${encodeURIComponent(device.channel)}`;
  const identityAnswer = await boundedFetch(`${configManager}/api/identity?${query}`, {
    method: 'GET',
    headers: { Authorization: `Bearer ${session.accessToken}` },
  });
  if (!identityAnswer.ok) throw await httpFailure('identity', identityAnswer);
  const layout = await jsonObject(identityAnswer);
  if (!nonEmpty(layout.themeId) || !nonEmpty(layout.layoutId)) throw new Error('identity response missing themeId/layoutId');

  const credentials: PairingCredentials = { accessToken: session.accessToken };
  // Copied as received; nothing in the shell reads it.
  if (session.expiresIn !== undefined) credentials.expiresIn = session.expiresIn as number;
  credentials.refreshPayload = { deviceId: device.deviceId, deviceSecret: device.deviceSecret };
  const identity: PairedIdentity = {
    tenantId: device.tenantId,
    ...(nonEmpty(device.tenantSlug) ? { tenantSlug: device.tenantSlug } : {}),
    channel: device.channel,
    themeId: layout.themeId,
    layoutId: layout.layoutId,
    credentials,
    services: device.services,
  };
  await credentialsStore.save(identity);
  return identity;
}

async function pairOnce(request: QRPayload): Promise<PairedIdentity> {
  const { payload } = request;
  if (typeof payload.pairCode === 'string') return finishPairing(await pairByCode(request));
  if (typeof payload.deviceId === 'string' && typeof payload.token === 'string') return finishPairing(await pairByToken(request));
  throw new Error('QRPayload inválido: nem {pairCode} nem {deviceId,token} presentes no payload.');
}

async function refreshCredentials(credentials: PairingCredentials): Promise<PairingCredentials> {
  const stored = await credentialsStore.load();
  const deviceApi = serviceBase(stored?.identity.services, 'device-api');
  if (!deviceApi) throw new Error('refresh endpoint not resolvable (services["device-api"] ausente)');
  const body = stored?.identity.credentials.refreshPayload ?? credentials.refreshPayload ?? {};
  const response = await postJson(`${deviceApi}/device/v1/auth/login`, body);
  if (!response.ok) throw await httpFailure('refresh', response);
  const answer = await jsonObject(response);
  if (!nonEmpty(answer.accessToken)) throw new Error('refresh response missing accessToken');
  const merged: PairingCredentials = { accessToken: answer.accessToken };
  const refreshToken = answer.refreshToken ?? credentials.refreshToken;
  const expiresIn = answer.expiresIn ?? credentials.expiresIn;
  const refreshPayload = answer.refreshPayload ?? credentials.refreshPayload;
  if (refreshToken !== undefined) merged.refreshToken = refreshToken as string;
  if (expiresIn !== undefined) merged.expiresIn = expiresIn as number;
  if (refreshPayload !== undefined) merged.refreshPayload = refreshPayload as Record<string, unknown>;
  await credentialsStore.updateCredentials(merged);
  return merged;
}

/**
 * The station's pairing capability: pairing by code or payload against the device service,
 * refresh of the device token, and the channel on which the heartbeat delivers remote commands.
 * One pairing runs at a time; a second one (a deep link arriving while the operator's pairing
 * runs) is refused rather than racing it to the vault.
 */
export function createDeskhostPairingCapability(): DeskhostPairingCapability {
  const commands = createCommandChannel();
  let pairing: Promise<PairedIdentity> | null = null;
  return {
    scanQR: () => Promise.reject(new Error('scanQR() não suportado no shell-deskhost — use pareamento por código ou colar payload.')),
    pair(request) {
      if (pairing) return Promise.reject(new Error(PAIRING_ALREADY_RUNNING));
      const running = pairOnce(request).finally(() => {
        pairing = null;
      });
      pairing = running;
      return running;
    },
    refresh: refreshCredentials,
    subscribeCommands: (handler) => commands.subscribe(handler),
    dispatchCommand: (command) => commands.dispatch(command),
    async clear() {
      commands.clear();
      await credentialsStore.clear();
    },
  };
}
