import { describe, expect, it } from 'vitest';
import { assertDistribution } from './assertDistribution';
import { parseDistribution } from './parseDistribution';

const valid = {
  distId: 'torvanis-pdv',
  productName: 'TORVANIS PDV',
  identifier: 'com.brisko.shop.pdv',
  deeplinkScheme: 'brisko',
  window: { title: 'TORVANIS PDV', width: 1280, height: 800 },
  pairing: { host: 'https://api.brisko.com.br', channelHint: 'pdv' },
  icons: { '32': 'icons/32x32.png' },
};

const objectMessage = 'distribution.json inválido: não é um objeto';
const fieldMessage = (field: string) => `distribution.json inválido: campo "${field}" obrigatório`;
const windowMessage = 'distribution.json inválido: campo "window.{title,width,height}" obrigatório';
const hostMessage = 'distribution.json inválido: "pairing.host" deve ser URL HTTPS absoluta';
const iconsMessage = 'distribution.json inválido: campo "icons" obrigatório';

describe('assertDistribution', () => {
  it('keeps exactly the known fields and passes icons through', () => {
    const loaded = assertDistribution({
      ...valid,
      extra: 'dropped',
      window: { ...valid.window, x: 1 },
      pairing: { ...valid.pairing, other: true },
    });
    expect(loaded).toEqual(valid);
    expect(loaded.icons).toBe(valid.icons);
  });

  it('keeps channelHint only when it is text', () => {
    expect(assertDistribution({ ...valid, pairing: { host: valid.pairing.host, channelHint: 7 } }).pairing).toEqual({
      host: valid.pairing.host,
    });
    expect('channelHint' in assertDistribution({ ...valid, pairing: { host: valid.pairing.host } }).pairing).toBe(false);
  });

  it.each([
    ['null', null, objectMessage],
    ['a number', 42, objectMessage],
    ['text', 'distribution', objectMessage],
    ['an array', [valid], objectMessage],
    ['distId missing', { ...valid, distId: undefined }, fieldMessage('distId')],
    ['productName empty', { ...valid, productName: '' }, fieldMessage('productName')],
    ['identifier not text', { ...valid, identifier: 7 }, fieldMessage('identifier')],
    ['deeplinkScheme missing', { ...valid, deeplinkScheme: undefined }, fieldMessage('deeplinkScheme')],
    // Fields are checked in order: the first failing one is named.
    ['productName and identifier empty', { ...valid, productName: '', identifier: '' }, fieldMessage('productName')],
    ['window missing', { ...valid, window: undefined }, windowMessage],
    ['window title empty', { ...valid, window: { ...valid.window, title: '' } }, windowMessage],
    ['window width as text', { ...valid, window: { ...valid.window, width: '1280' } }, windowMessage],
    ['window height missing', { ...valid, window: { title: 'x', width: 1 } }, windowMessage],
    ['pairing missing', { ...valid, pairing: undefined }, hostMessage],
    ['pairing host over http', { ...valid, pairing: { host: 'http://api.brisko.com.br' } }, hostMessage],
    ['pairing host in capitals', { ...valid, pairing: { host: 'HTTPS://api.brisko.com.br' } }, hostMessage],
    ['pairing host relative', { ...valid, pairing: { host: '/device' } }, hostMessage],
    ['pairing host without a host name', { ...valid, pairing: { host: 'https://' } }, hostMessage],
    ['pairing as text', { ...valid, pairing: 'https://api.brisko.com.br' }, hostMessage],
    ['icons missing', { ...valid, icons: undefined }, iconsMessage],
    ['icons as a list', { ...valid, icons: ['a.png'] }, iconsMessage],
    // The order of the checks decides which message wins when several fields are wrong.
    ['everything but the text fields wrong', { ...valid, window: null, pairing: null, icons: null }, windowMessage],
    ['pairing and icons wrong', { ...valid, pairing: { host: 'ftp://x' }, icons: null }, hostMessage],
  ])('refuses %s', (_case, raw, message) => {
    expect(() => assertDistribution(raw)).toThrow(new Error(message));
  });
});

describe('parseDistribution', () => {
  it('parses and validates', () => {
    expect(parseDistribution(JSON.stringify(valid))).toEqual(valid);
  });

  it('names the parser failure for text that is not JSON', () => {
    let parserMessage = '';
    try {
      JSON.parse('{ "distId": ');
    } catch (err) {
      parserMessage = (err as Error).message;
    }
    expect(() => parseDistribution('{ "distId": ')).toThrow(
      new Error(`distribution.json inválido: não é JSON (${parserMessage})`),
    );
  });

  it('refuses valid JSON that is not an object', () => {
    expect(() => parseDistribution('"text"')).toThrow(new Error(objectMessage));
  });
});
