/**
 * An answer other than success, thrown by a route handler and written by the dispatcher as
 * `{ "error": code, "message": message }` with the status. Messages reach the station's screens
 * (the pairing screen shows "pair HTTP {status}: {text}"), so they are written for operators.
 */
export class ApiError extends Error {
  override readonly name = 'ApiError';

  constructor(
    readonly status: number,
    readonly code: string,
    message: string,
    readonly headers: Record<string, string> = {},
  ) {
    super(message);
  }
}
