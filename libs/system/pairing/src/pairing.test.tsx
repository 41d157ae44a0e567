import { render, screen } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { isValidPairedIdentity, PairingProvider, usePairing, usePairingOptional, type IPairingCapability } from './index';

const capability: IPairingCapability = {
  scanQR: () => Promise.reject(new Error('no camera')),
  pair: () => Promise.reject(new Error('unused')),
  refresh: () => Promise.reject(new Error('unused')),
  subscribeCommands: () => () => {},
  clear: () => Promise.resolve(),
};

function Probe({ optional }: { optional?: boolean }) {
  const pairing = optional ? usePairingOptional() : usePairing();
  return <span>{pairing === capability ? 'same' : String(pairing)}</span>;
}

describe('pairing context', () => {
  it('lends the capability below the provider', () => {
    render(
      <PairingProvider pairing={capability}>
        <Probe />
      </PairingProvider>,
    );
    expect(screen.getByText('same')).toBeTruthy();
  });

  it('answers null outside the provider for the optional hook and throws for the required one', () => {
    render(<Probe optional />);
    expect(screen.getByText('null')).toBeTruthy();
    expect(() => render(<Probe />)).toThrow('usePairing must be used within PairingProvider');
  });
});

describe('isValidPairedIdentity', () => {
  const valid = { tenantId: 't', themeId: 'th', layoutId: 'l', credentials: { accessToken: 'a' } };
  it.each([
    ['a complete record', valid, true],
    ['a record without channel (earlier builds)', { ...valid, channel: undefined }, true],
    ['an empty layoutId', { ...valid, layoutId: '' }, false],
    ['a missing tenantId', { ...valid, tenantId: undefined }, false],
    ['an empty access token', { ...valid, credentials: { accessToken: '' } }, false],
    ['no credentials', { ...valid, credentials: null }, false],
    ['a non-object', 'text', false],
    ['null', null, false],
  ])('%s → %s', (_label, value, expected) => {
    expect(isValidPairedIdentity(value)).toBe(expected);
  });
});
