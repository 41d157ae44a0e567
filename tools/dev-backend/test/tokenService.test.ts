import { describe, expect, it } from 'vitest';
import { createTokenService } from '../src/auth/tokenService';

describe('token lifetime', () => {
  // Issued at different points within a second: a token lives at least the `expiresIn` it is
  // answered with, and less than one second more.
  it.each([0, 1, 500, 995, 999])('a 1 s token issued %i ms into a second', (offsetMs) => {
    const issuedAt = 1_800_000_000_000 + offsetMs;
    let clock = issuedAt;
    const tokens = createTokenService({ tenantId: 't', deviceTokenTtlSec: 1, operatorTokenTtlSec: 1, now: () => clock });
    const { token, expiresIn } = tokens.issueDeviceToken('dev_1');
    expect(expiresIn).toBe(1);

    clock = issuedAt + expiresIn * 1000 - 1;
    expect(tokens.authenticate(token)).toMatchObject({ kind: 'device', deviceId: 'dev_1' });
    clock = issuedAt + (expiresIn + 1) * 1000;
    expect(tokens.authenticate(token)).toEqual({ kind: 'invalid', reason: 'expired' });
  });
});
