import { requireDevice } from '../auth/authInfo';
import type { BackendState } from '../backendState';
import { ApiError } from '../http/apiError';
import { requireObjectBody, requireText } from '../http/jsonBody';
import { json, type ApiRequest, type Route } from '../http/route';
import { DEMO_TENANT, findTenant } from '../tenant';
import { pairCodeDigits, type Redemption } from './pairingBook';

/** The device service: pairing, device login and the heartbeat with remote commands. */
export function deviceRoutes(state: BackendState): Route[] {
  /** What a station receives when it pairs; both pairing forms answer the same envelope. */
  const pairEnvelope = (deviceId: string, deviceSecret: string) => {
    const device = state.devices.get(deviceId);
    const tenant = (device && findTenant(device.tenantId)) ?? DEMO_TENANT;
    return {
      deviceId,
      deviceSecret,
      tenantId: tenant.tenantId,
      tenantSlug: tenant.tenantSlug,
      channel: tenant.channel,
      services: state.urls().stationServices(device?.omittedServices),
    };
  };

  const guardAttempts = (req: ApiRequest) => {
    const waitMs = state.pairingLimiter.retryAfterMs(req.clientKey);
    if (waitMs > 0) {
      throw new ApiError(429, 'too-many-attempts', 'Muitas tentativas de pareamento; aguarde antes de tentar de novo.', {
        'Retry-After': String(Math.ceil(waitMs / 1000)),
      });
    }
  };

  const finishRedemption = (req: ApiRequest, redemption: Redemption, body: Record<string, unknown>) => {
    if (!redemption.ok) {
      if (redemption.reason === 'unknown' || redemption.reason === 'mismatch') state.pairingLimiter.fail(req.clientKey);
      throw redemptionError(redemption.reason);
    }
    state.pairingLimiter.succeed(req.clientKey);
    const secret = state.devices.pair(redemption.deviceId, {
      model: typeof body.model === 'string' ? body.model : null,
      hostIdentifier: typeof body.hostIdentifier === 'string' ? body.hostIdentifier : null,
    });
    return json(200, pairEnvelope(redemption.deviceId, secret));
  };

  return [
    {
      method: 'POST',
      pattern: '/device/v1/pair',
      handler(req) {
        const body = requireObjectBody(req.body);
        if (typeof body.pairCode === 'string') {
          const digits = pairCodeDigits(body.pairCode);
          if (digits === null) throw new ApiError(400, 'invalid-code', 'Código deve ter 6 dígitos (formato 000-000).');
          guardAttempts(req);
          return finishRedemption(req, state.pairing.redeemCode(digits), body);
        }
        if (typeof body.deviceId === 'string' && typeof body.pairingToken === 'string') {
          guardAttempts(req);
          return finishRedemption(req, state.pairing.redeemToken(body.deviceId, body.pairingToken), body);
        }
        throw new ApiError(400, 'missing-fields', 'Envie `pairCode`, ou `deviceId` e `pairingToken`.');
      },
    },
    {
      method: 'POST',
      pattern: '/device/v1/auth/login',
      handler(req) {
        const body = requireObjectBody(req.body);
        const deviceId = requireText(body, 'deviceId');
        const deviceSecret = requireText(body, 'deviceSecret');
        if (!state.devices.checkSecret(deviceId, deviceSecret)) {
          throw new ApiError(401, 'invalid-credentials', 'Dispositivo ou segredo inválido.');
        }
        const device = state.devices.get(deviceId);
        if (device?.revokedStatus) throw new ApiError(device.revokedStatus, 'device-revoked', 'Dispositivo revogado.');
        // The device's token is its own tenant's: every later request acts for that tenant.
        const { token, expiresIn } = state.tokens.issueDeviceToken(deviceId, device?.tenantId);
        return json(200, { accessToken: token, tokenType: 'Bearer', expiresIn });
      },
    },
    {
      method: 'POST',
      pattern: '/device/v1/devices/me/heartbeat',
      handler(req) {
        const device = requireDevice(req.auth);
        if (state.devices.get(device.deviceId)?.tenantId !== device.tenantId) throw revokedError(401);
        const body = req.body === undefined ? {} : requireObjectBody(req.body);
        const processed = body.processedCommand;
        if (processed !== undefined && (typeof processed !== 'string' || processed === '')) {
          throw new ApiError(400, 'invalid-field', '`processedCommand` deve ser o tipo do comando processado.');
        }
        const outcome = state.devices.heartbeat(device.deviceId, processed ?? null);
        if (!outcome.ok) throw revokedError(outcome.status);
        return json(200, {
          ...(outcome.pendingCommand === null ? {} : { pendingCommand: outcome.pendingCommand }),
          serverTime: new Date().toISOString(),
        });
      },
    },
  ];
}

function redemptionError(reason: Exclude<Redemption, { ok: true }>['reason']): ApiError {
  switch (reason) {
    case 'unknown':
      return new ApiError(404, 'pair-code-not-found', 'Código de pareamento não encontrado.');
    case 'mismatch':
      return new ApiError(401, 'invalid-pairing-token', 'Token de pareamento inválido.');
    case 'expired':
      return new ApiError(410, 'pairing-expired', 'Código de pareamento expirado; gere um novo.');
    case 'used':
      return new ApiError(410, 'pairing-used', 'Código de pareamento já utilizado; gere um novo.');
  }
}

function revokedError(status: 401 | 403 | 404): ApiError {
  switch (status) {
    case 401:
      return new ApiError(401, 'device-revoked', 'Dispositivo removido ou desativado.');
    case 403:
      return new ApiError(403, 'device-forbidden', 'Dispositivo sem permissão ou licença.');
    case 404:
      return new ApiError(404, 'device-not-found', 'Dispositivo não encontrado.');
  }
}

