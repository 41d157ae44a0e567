import { isValidPairedIdentity, type PairedIdentity, type PairingCredentials, type PersistedSession } from '@mfe/pairing';
import { secureGet, secureRemove, secureSet } from './secureStorage';

export const IDENTITY_KEY = 'mfe.pairing.identity';
export const RESERVED_CREDENTIALS_KEY = 'mfe.pairing.credentials';
export const OPERATOR_TOKEN_KEY = 'mfe.operator.token';

async function ignoringFailure<T>(operation: () => Promise<T>, fallback: T): Promise<T> {
  try {
    return await operation();
  } catch {
    return fallback;
  }
}

function parseIdentity(text: string | null): PairedIdentity | null {
  if (!text) return null;
  try {
    const parsed: unknown = JSON.parse(text);
    return isValidPairedIdentity(parsed) ? parsed : null;
  } catch {
    return null;
  }
}

/** The station's credentials record and operator token, kept in the encrypted vault. */
export const credentialsStore = {
  /** The stored record when it is valid; null when absent, damaged or unreadable. Never rejects. */
  async load(): Promise<PersistedSession | null> {
    const identity = parseIdentity(await ignoringFailure(() => secureGet(IDENTITY_KEY), null));
    return identity ? { identity } : null;
  },

  /** Rejects with the vault's error. */
  async save(identity: PairedIdentity): Promise<void> {
    await secureSet(IDENTITY_KEY, JSON.stringify(identity));
  },

  /** Replaces (never merges) the stored record's credentials; does nothing without a valid record. */
  async updateCredentials(credentials: PairingCredentials): Promise<void> {
    const session = await credentialsStore.load();
    if (!session) return;
    await credentialsStore.save({ ...session.identity, credentials });
  },

  async getAccessToken(): Promise<string | null> {
    const session = await credentialsStore.load();
    return session?.identity.credentials.accessToken ?? null;
  },

  /** Removes the pairing and operator keys; each failure is ignored. Never rejects. */
  async clear(): Promise<void> {
    for (const key of [IDENTITY_KEY, RESERVED_CREDENTIALS_KEY, OPERATOR_TOKEN_KEY]) {
      await ignoringFailure(() => secureRemove(key), undefined);
    }
  },

  async saveOperatorToken(token: string): Promise<void> {
    await ignoringFailure(() => secureSet(OPERATOR_TOKEN_KEY, token), undefined);
  },

  async getOperatorToken(): Promise<string | null> {
    return ignoringFailure(() => secureGet(OPERATOR_TOKEN_KEY), null);
  },

  async clearOperatorToken(): Promise<void> {
    await ignoringFailure(() => secureRemove(OPERATOR_TOKEN_KEY), undefined);
  },
};
