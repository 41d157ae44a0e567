import type { PairedIdentity } from '@mfe/pairing';
import { describe, expect, it } from 'vitest';
import { buildPairedRuntimeConfig, derivePairedServices } from './pairedServices';

const ALIASES = ['central', 'config-manager', 'mfe-registry-api', 'auth-api', 'iam', 'quelso'];

describe('derivePairedServices', () => {
  it.each([
    ['config-manager first', { 'device-api': 'https://dev.t.example', 'config-manager': 'https://cfg.t.example:8443/api' }, 'https://cfg.t.example:8443'],
    ['registry before device', { 'device-api': 'https://dev.t.example', 'mfe-registry-api': 'https://reg.t.example/' }, 'https://reg.t.example'],
    ['device service with trailing slashes', { 'device-api': 'https://api.t.example:9443//' }, 'https://api.t.example:9443'],
    ['first present is not a URL: no origin at all', { 'config-manager': 'cfg', 'device-api': 'https://dev.t.example' }, null],
    ['no source service', { 'catalog-api': 'https://cat.t.example' }, null],
  ])('%s', (_name, own, origin) => {
    expect(derivePairedServices(own).origin).toBe(origin);
  });

  it('maps every unmapped gateway service under the origin and keeps the identity own entries', () => {
    const { services, configManagerUrl, mfeRegistryUrl, deviceBase, heartbeatUrl } = derivePairedServices({
      'device-api': 'https://api.t.example/',
      iam: 'https://iam.t.example',
    });
    for (const id of ALIASES.filter((id) => id !== 'iam')) expect(services[id]).toBe(`https://api.t.example/__service/${id}`);
    expect(services.iam).toBe('https://iam.t.example');
    // Derived values never come from the aliases.
    expect(configManagerUrl).toBeUndefined();
    expect(mfeRegistryUrl).toBeUndefined();
    expect(deviceBase).toBe('https://api.t.example');
    expect(heartbeatUrl).toBe('https://api.t.example/device/v1/devices/me/heartbeat');
  });

  it('adds no aliases without an origin, and no heartbeat without a device service', () => {
    const paired = derivePairedServices({ 'config-manager': 'not a url' });
    expect(Object.keys(paired.services)).toEqual(['config-manager']);
    expect(paired.heartbeatUrl).toBeUndefined();
    expect(derivePairedServices(undefined).services).toEqual({});
  });
});

describe('buildPairedRuntimeConfig', () => {
  const identity: PairedIdentity = {
    tenantId: 't1',
    tenantSlug: '',
    channel: 'loja',
    themeId: 'tema',
    layoutId: 'caixa',
    credentials: { accessToken: 'device-token' },
    services: { 'config-manager': 'https://cfg.t.example' },
  };

  it('carries the services, the origin, the env settings and the identity with the operator', () => {
    const paired = derivePairedServices(identity.services);
    const config = buildPairedRuntimeConfig(identity, paired, 'op-7');
    expect(config.serviceOrigin).toBe('https://cfg.t.example');
    expect(config.services?.quelso).toBe('https://cfg.t.example/__service/quelso');
    expect(config.env).toEqual({ 'config-manager-url': 'https://cfg.t.example', 'shell-telemetry-service': 'quelso' });
    expect(config.identity).toEqual({
      tenantId: 't1',
      channel: 'loja',
      themeId: 'tema',
      layoutId: 'caixa',
      operatorId: 'op-7',
      credentials: { accessToken: 'device-token' },
    });
  });

  it('leaves out what is not known: no operator, no origin, no telemetry service', () => {
    const config = buildPairedRuntimeConfig(identity, { services: {}, origin: null }, null);
    expect(config).not.toHaveProperty('serviceOrigin');
    expect(config.env).toEqual({});
    expect(config.identity).not.toHaveProperty('operatorId');
  });
});
