export { ActionButton, type ActionButtonProps, type ActionButtonVariant } from './ActionButton';
export { FlowCatalogProvider, useFlowCatalogLoader, type FlowCatalogEntry, type FlowCatalogLoader } from './FlowCatalog';
export { FunctionalForm, type FunctionalFormProps } from './FunctionalForm';
export {
  assertPlaceholderStyle,
  resolveFieldStyles,
  splitInputFrameStyle,
  type FunctionalFormFieldStyleOverrides,
  type ResolvedFieldStyles,
} from './fieldStyles';
export { readIconName, readPlaceholder, resolveFieldIconGlyph, resolveIconGlyphByName, type NamedGlyph } from './fieldGlyphs';
export { requireToken } from './formTokens';
export { REQUIRED_MESSAGE } from './formValidation';
export { UNIQUENESS_DEBOUNCE_MS } from './useUniquenessErrors';
