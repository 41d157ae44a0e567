import { credentialsStore } from '../pairing/credentialsStore';
import { isTokenExpired, tokenPermissions, tokenSubject } from './jwtClaims';

// Page-wide and in memory only; read synchronously by HTTP hooks at every request.
let deviceToken: string | null = null;
let operatorToken: string | null = null;
let operatorId: string | null = null;

/** Loads the stored device token into memory and answers it. */
export async function syncSessionToken(): Promise<string | null> {
  deviceToken = await credentialsStore.getAccessToken();
  return deviceToken;
}

/** The token for domain calls: the operator's while one is held, otherwise the device's. */
export function getCurrentToken(): string | null {
  return operatorToken ?? deviceToken;
}

/** The device token, never the operator's: for calls about the device itself. */
export function getDeviceToken(): string | null {
  return deviceToken;
}

export function clearTokenInMemory(): void {
  deviceToken = null;
  operatorToken = null;
  operatorId = null;
}

/** Holds the operator's token and stores it in the vault without waiting. */
export function setOperatorSession(token: string): void {
  operatorToken = token;
  operatorId = tokenSubject(token);
  void credentialsStore.saveOperatorToken(token);
}

/** Restores a stored, unexpired operator token; an expired one is removed. */
export async function restoreOperatorSession(): Promise<boolean> {
  const stored = await credentialsStore.getOperatorToken();
  if (!stored || isTokenExpired(stored)) {
    if (stored) void credentialsStore.clearOperatorToken();
    operatorToken = null;
    operatorId = null;
    return false;
  }
  operatorToken = stored;
  operatorId = tokenSubject(stored);
  return true;
}

/** Forgets the operator and removes the stored token without waiting. */
export function clearOperatorSession(): void {
  operatorToken = null;
  operatorId = null;
  void credentialsStore.clearOperatorToken();
}

export function hasOperatorSession(): boolean {
  return operatorToken !== null;
}

export function getOperatorId(): string | null {
  return operatorId;
}

export function getOperatorPermissions(): string[] {
  return operatorToken ? tokenPermissions(operatorToken) : [];
}
