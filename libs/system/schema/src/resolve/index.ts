// "@mfe/schema/resolve": the reference resolver alone, for code that resolves documents without
// rendering them.
export { resolveValue, hasUnresolvedRef } from './resolveValue';
export {
  resolveBool,
  resolveNumber,
  resolveParams,
  resolvePath,
  resolveStyle,
  resolveStyleLength,
  resolveText,
  resolveThemeStyle,
} from './derivedResolvers';
export { resolveHidden } from './resolveHidden';
