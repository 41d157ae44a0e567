export interface ExternalAuthRequest {
  /** Absolute authorisation URL. */
  url: string;
  redirectScheme?: string;
}

export type ExternalAuthResult =
  | { type: 'redirected' }
  | { type: 'success'; url: string }
  | { type: 'cancel' }
  | { type: 'error'; message: string; code?: string };

/** A browser-based sign-in flow; the desktop shell provides none. */
export interface IExternalAuth {
  start(request: ExternalAuthRequest): Promise<ExternalAuthResult>;
}
