export {
  accessLoginPath,
  declaredPublicPaths,
  isPublicLayoutPath,
  matchesPublicPathPattern,
  normalizePathnameForAccess,
} from './accessPaths';
export { DEFAULT_ACCESS_DENIED_MESSAGE, loginRedirectTarget, resolveAccessState } from './resolveAccessState';
export type { AccessDecision, AccessSession } from './resolveAccessState';
export { resolvePostLoginTarget } from './resolvePostLoginTarget';
export type { AccessPaths } from './resolvePostLoginTarget';
export { isSameOriginPath } from './returnPath';
