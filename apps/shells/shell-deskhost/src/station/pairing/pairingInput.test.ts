import { describe, expect, it } from 'vitest';
import { buildCodePairPayload, decodeQRString, normalizePairCode } from './pairingInput';

const services = {
  'config-manager': 'https://device.example/config',
  'mfe-registry-api': 'https://device.example/registry',
  'device-api': 'https://device.example',
  'auth-api': 'https://device.example/auth/',
};
const full = {
  pairEndpoint: 'https://device.example/device/v1/pair',
  deviceId: 'dev_1',
  token: 'tok',
  tenantId: 'tnt',
  tenantSlug: 'slug',
  channel: 'pdv',
  services,
  pairCodeExpiresAt: 'later',
};
const base64 = (value: unknown) => Buffer.from(JSON.stringify(value), 'utf8').toString('base64');

describe('normalizePairCode', () => {
  it.each([
    ['123456', '123-456'],
    ['  123 456 ', '123-456'],
    ['123-456', '123-456'],
    ['12a3456', '123-456'],
    ['12345', null],
    ['1234567', null],
    ['', null],
  ])('%j → %j', (raw, expected) => expect(normalizePairCode(raw)).toBe(expected));
});

describe('buildCodePairPayload', () => {
  it('posts to the trimmed origin without trailing slashes', () => {
    expect(buildCodePairPayload(' 123456 ', 'M', ' https://api.example// ')).toEqual({
      endpoint: 'https://api.example/device/v1/pair',
      payload: { pairCode: '123-456', model: 'M' },
    });
  });

  it.each([
    ['12345', 'https://api.example', /^Código inválido: digite os 6 dígitos/],
    ['123456', '', /^Serviço de pareamento não configurado: defina SHELL_DESKHOST_PAIRING_SERVICE_ORIGIN/],
    ['123456', 'http://api.example', /^Serviço de pareamento não configurado/],
  ])('refuses code %j with origin %j', (code, origin, message) => {
    expect(() => buildCodePairPayload(code, 'M', origin)).toThrow(message);
  });
});

describe('decodeQRString', () => {
  it('takes a full payload apart: endpoint out, every other member kept', () => {
    const { pairEndpoint: _endpoint, ...rest } = full;
    expect(decodeQRString(JSON.stringify(full))).toEqual({ endpoint: full.pairEndpoint, payload: rest });
  });

  it('expands a compact payload with one slash after the origin', () => {
    expect(decodeQRString(JSON.stringify({ v: 2, o: 'https://api.example/', d: 'dev_1', t: 'tok' }))).toEqual({
      endpoint: 'https://api.example/__service/device-api/device/v1/pair',
      payload: {
        deviceId: 'dev_1',
        token: 'tok',
        services: {
          'config-manager': 'https://api.example/__service/config-manager',
          'mfe-registry-api': 'https://api.example/__service/mfe-registry-api',
          'device-api': 'https://api.example/__service/device-api',
          'auth-api': 'https://api.example/__service/auth-api',
        },
      },
    });
  });

  it('reads the payload of a deep link (UTF-8 in standard base64)', () => {
    const payload = { ...full, tenantSlug: 'café' };
    expect(decodeQRString(`brisko://pair?qr=${encodeURIComponent(base64(payload))}`).payload.tenantSlug).toBe('café');
  });

  it.each([
    ['brisko://pair?x=1', 'Deeplink brisko:// sem parâmetro qr'],
    ['{nope', /^Payload inválido: não é JSON \(.+\)$/],
    ['42', 'Payload inválido: não é objeto'],
    ['null', 'Payload inválido: não é objeto'],
    [JSON.stringify({ v: '2', o: 'https://a', d: 'd', t: 't' }), 'Payload inválido: versão `2` não suportada'],
    [JSON.stringify({ v: 3 }), 'Payload inválido: versão `3` não suportada'],
    [JSON.stringify({ v: 2, o: 'http://a', d: 'd', t: 't' }), 'Payload inválido: campo `o` (origem) deve ser URL HTTPS absoluta'],
    [JSON.stringify({ v: 2, o: 'https://a', d: '', t: 't' }), 'Payload inválido: campo `d` obrigatório'],
    [JSON.stringify({ v: 2, o: 'https://a', d: 'd' }), 'Payload inválido: campo `t` obrigatório'],
    [JSON.stringify({ ...full, pairEndpoint: 'http://x' }), 'Payload inválido: campo `pairEndpoint` deve ser URL HTTPS absoluta'],
    [JSON.stringify({ ...full, token: '' }), 'Payload inválido: campo `token` obrigatório'],
    [JSON.stringify({ ...full, channel: undefined }), 'Payload inválido: campo `channel` obrigatório'],
    [JSON.stringify({ ...full, services: 'x' }), 'Payload inválido: campo `services` obrigatório'],
    [
      JSON.stringify({ ...full, services: { ...services, 'device-api': 'http://device.example' } }),
      'Payload inválido: services["device-api"] deve ser URL HTTPS absoluta',
    ],
  ])('refuses %s', (text, message) => {
    expect(() => decodeQRString(text)).toThrow(message);
  });

  describe('takes services only from the pairing endpoint or the build origin', () => {
    const BUILD = 'https://api.build.example/';
    const withConfig = (url: string) => JSON.stringify({ ...full, services: { ...services, 'config-manager': url } });
    it.each([
      ['the endpoint origin', 'https://device.example/config', ''],
      ['the build origin (trailing slash and all)', 'https://api.build.example/__service/config-manager', BUILD],
      ['the endpoint origin with its default port written out', 'https://device.example:443/config', BUILD],
    ])('accepts a service on %s', (_label, url, trusted) => {
      expect(decodeQRString(withConfig(url), trusted).payload.services).toMatchObject({ 'config-manager': url });
    });

    it.each([
      ['a third host', 'https://config.evil.example', BUILD],
      ['a name that only starts like the endpoint', 'https://device.example.evil.example/config', BUILD],
      ['another port of the endpoint host', 'https://device.example:8443/config', BUILD],
      ['a user part that hides the real host', 'https://device.example@evil.example/config', BUILD],
      ['the build origin when the build names none', 'https://api.build.example/config', ''],
    ])('refuses a service on %s', (_label, url, trusted) => {
      expect(() => decodeQRString(withConfig(url), trusted)).toThrow(
        'Payload inválido: services["config-manager"] fora da origem do pareamento (https://device.example)',
      );
    });

    it('checks a payload that arrives in a deep link the same way', () => {
      const link = `brisko://pair?qr=${encodeURIComponent(base64({ ...full, services: { ...services, 'auth-api': 'https://auth.evil.example' } }))}`;
      expect(() => decodeQRString(link, BUILD)).toThrow('Payload inválido: services["auth-api"] fora da origem do pareamento');
    });
  });
});
