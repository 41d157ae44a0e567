/** Moving between screens, lent by the shell to micro-frontends. */
export interface INavigation {
  push(target: string): void;
  replace(target: string): void;
  back(): void;
  /** Leaves the single-page router and loads the page for real; the desktop shell treats it as `push`. */
  hardNavigate(target: string): void;
  /** Opens an absolute http(s) URL outside the app; every implementation refuses other schemes. */
  openExternal?(url: string): void | Promise<void>;
}

/** The current location as micro-frontends read it. */
export interface ILocation {
  pathname: string;
  query: Record<string, string>;
  /** Route parameters. */
  params: Record<string, string>;
  hash: string;
}
