// The resolver context and the "$" reference resolvers of the station shell's slots.
export { asRecord, getByPath, isRecord, readArray, readBoolean, readString } from './resolvers/jsonReaders';
export { REFERENCE_ROOTS, SCOPE_ROOTS, parseWholeReference } from './resolvers/referenceSyntax';
export type { ParsedReference, ReferenceRoot } from './resolvers/referenceSyntax';
export type {
  ResolverContext,
  ResolverRoute,
  ResolverShellState,
  ResolverViewport,
} from './resolvers/resolverContext';
export {
  resolveChildNodes,
  resolveHostValue,
  resolveNodeList,
  resolveNumber,
  resolveText,
  resolveValue,
} from './resolvers/resolveValue';
export { resolveStyle } from './resolvers/resolveStyle';
export { withRnBorderDefaults } from './resolvers/withRnBorderDefaults';
export { resolveHidden } from './resolvers/resolveHidden';
export { isExternalPath, resolvePath } from './resolvers/resolvePath';
export { isSafeLinkTarget } from './resolvers/linkTargetSafety';
export { resolveCollectionItems } from './resolvers/resolveCollectionItems';
export type { CollectionSlotProps } from './resolvers/resolveCollectionItems';
export { mfeListItems } from './resolvers/mfeListItems';
export { resolveFormattedText } from './resolvers/resolveFormattedText';
export { isSameValue, jsonText, textForm, typeName } from './resolvers/textForm';
export { useResolverContext } from './resolvers/useResolverContext';
export type { ResolverSlotProps } from './resolvers/useResolverContext';
export { useOutboxSnapshot } from './resolvers/useOutboxSnapshot';
// Remote features: loading in place, rendering, and crash containment.
export { RemoteMfe } from './remote/RemoteMfe';
export type { RemoteMfeProps } from './remote/RemoteMfe';
export { FeatureModuleRenderer } from './remote/FeatureModuleRenderer';
export type { FeatureModuleRendererProps } from './remote/FeatureModuleRenderer';
export { ShellMfeErrorBoundary } from './remote/ShellMfeErrorBoundary';
export type { ShellMfeErrorBoundaryProps } from './remote/ShellMfeErrorBoundary';
