export interface SecuritySession {
  authenticated: boolean;
  accessToken?: string;
  permissions?: string[];
}

/** The operator's session as micro-frontends see it. */
export interface ISecurity {
  session(): SecuritySession | Promise<SecuritySession>;
  logout?(): void | Promise<void>;
}
