/** Whether a path leaves the application: an http(s), mailto or tel address. */
export function isExternalPath(path: string): boolean {
  return /^(?:https?|mailto|tel):/i.test(path);
}
