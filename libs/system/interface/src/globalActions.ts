/**
 * Named actions any micro-frontend may trigger. Names are a scope and a verb joined by a colon,
 * for example "platform:copy".
 */
export interface IGlobalActions {
  has(name: string): boolean;
  /** Rejects when the name is unknown or the action fails; resolves when there is merely nothing to do. */
  dispatch(name: string, params?: Record<string, unknown>): Promise<void>;
}
