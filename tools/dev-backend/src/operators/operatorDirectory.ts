import { randomBytes, randomInt, scryptSync, timingSafeEqual } from 'node:crypto';

export interface Operator {
  id: string;
  username: string;
  displayName: string;
  email: string;
  roles: string[];
  permissions: string[];
}

export interface OperatorDirectory {
  operators(): Operator[];
  /** The operator whose username and password match, or null. */
  authenticate(username: string, password: string): Operator | null;
  get(id: string): Operator | undefined;
  /** Issues an opaque refresh token for an operator (rotated on every use). */
  issueRefreshToken(operatorId: string): string;
  /** Redeems a refresh token once; the operator, or null when unknown, used or expired. */
  redeemRefreshToken(token: string): Operator | null;
  clearRefreshTokens(): void;
}

/** Permissions of the demo catalogue and customer domains. */
export const PERMISSIONS = {
  productsRead: 'catalog.products.read',
  productsWrite: 'catalog.products.write',
  customersRead: 'crm.customers.read',
  customersWrite: 'crm.customers.write',
  sale: 'pdv.sale',
} as const;

const DEMO_OPERATORS: Operator[] = [
  {
    id: 'op_caixa',
    username: 'caixa',
    displayName: 'Operador de caixa',
    email: 'caixa@brisko-demo.localhost',
    roles: ['cashier'],
    permissions: [PERMISSIONS.productsRead, PERMISSIONS.sale, PERMISSIONS.customersRead, PERMISSIONS.customersWrite],
  },
  {
    id: 'op_gerente',
    username: 'gerente',
    displayName: 'Gerente da loja',
    email: 'gerente@brisko-demo.localhost',
    roles: ['manager', 'cashier'],
    permissions: [PERMISSIONS.productsRead, PERMISSIONS.productsWrite, PERMISSIONS.sale, PERMISSIONS.customersRead, PERMISSIONS.customersWrite],
  },
  {
    // Keeps the catalogue but does not sell: menus built from the registry leave the sale out.
    id: 'op_estoque',
    username: 'estoque',
    displayName: 'Estoquista',
    email: 'estoque@brisko-demo.localhost',
    roles: ['stock'],
    permissions: [PERMISSIONS.productsRead, PERMISSIONS.productsWrite],
  },
];

/**
 * A readable password drawn at start, such as "kfm7-q2xd": the demo operators' password is a
 * setting (option or environment) and, when it is not set, never the same twice.
 */
export function generateOperatorPassword(): string {
  const alphabet = 'abcdefghjkmnpqrstuvwxyz23456789';
  const pick = () => alphabet[randomInt(alphabet.length)];
  return `${Array.from({ length: 4 }, pick).join('')}-${Array.from({ length: 4 }, pick).join('')}`;
}

/**
 * A tenant's operators (the demo tenant's unless others are given), all with the given password
 * (held as a salted scrypt hash).
 */
export function createOperatorDirectory(options: {
  password: string;
  refreshTtlMs: number;
  operators?: readonly Operator[];
  now?: () => number;
}): OperatorDirectory {
  const now = options.now ?? Date.now;
  const people = options.operators ?? DEMO_OPERATORS;
  const salt = randomBytes(16);
  const passwordHash = scryptSync(options.password, salt, 32);
  const refreshTokens = new Map<string, { operatorId: string; expiresAt: number }>();

  return {
    operators: () => people.map((o) => ({ ...o })),
    authenticate(username, password) {
      const operator = people.find((o) => o.username === username.trim().toLowerCase());
      // Hash even for an unknown user, so the answer time does not tell which usernames exist.
      const matches = timingSafeEqual(passwordHash, scryptSync(password, salt, 32));
      return operator && matches ? { ...operator } : null;
    },
    get: (id) => people.find((o) => o.id === id),
    issueRefreshToken(operatorId) {
      const token = randomBytes(32).toString('base64url');
      refreshTokens.set(token, { operatorId, expiresAt: now() + options.refreshTtlMs });
      return token;
    },
    redeemRefreshToken(token) {
      const entry = refreshTokens.get(token);
      if (!entry) return null;
      refreshTokens.delete(token);
      if (entry.expiresAt <= now()) return null;
      return people.find((o) => o.id === entry.operatorId) ?? null;
    },
    clearRefreshTokens: () => refreshTokens.clear(),
  };
}
