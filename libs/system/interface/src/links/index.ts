export { classifyLinkTarget } from './linkPolicy';
export type { LinkTargetDecision, LinkTargetKind } from './linkPolicy';
export { reportInertLink } from './reportInertLink';
