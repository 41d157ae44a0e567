export interface UserspaceIdentity {
  id: string;
  name?: string;
  email?: string;
  roles?: string[];
  attributes?: Record<string, unknown>;
}

/** The end user of a storefront; the desktop shell's user space always answers null. */
export interface IUserspace {
  currentUser(): UserspaceIdentity | null | Promise<UserspaceIdentity | null>;
}
