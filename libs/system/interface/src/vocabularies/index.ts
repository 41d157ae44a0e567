export { layoutStyleVocabulary } from './layoutStyleVocabulary';
export type { StyleBehavior, StylePropertyEntry } from './layoutStyleVocabulary';
export {
  bannedRnOnlyProperties,
  canonicalStyleProperties,
  isBannedRnOnlyProperty,
  isCanonicalStyleProperty,
  isStructuralStyleKey,
  structuralStyleKeys,
  styleBehaviorFor,
} from './styleVocabulary';
export { widgetVocabulary, widgetVocabularyVersion } from './widgetVocabularyData';
export {
  allowedWidgetParamTypes,
  isAllowedWidgetParamType,
  isKnownWidgetKind,
  isKnownWidgetSize,
  isThemeRef,
  knownWidgetKinds,
  knownWidgetResponseShapes,
  knownWidgetSizes,
  knownWidgetVisualNatures,
  looksLikeWidgetMacro,
  parseWidgetMacro,
  widgetActiveHoursWrapMidnight,
  widgetEnumValues,
  widgetKindEntry,
  widgetParamReferenceKey,
  widgetParamValueMacroPolicy,
  widgetResponseShape,
  widgetRowShape,
  widgetVisualNature,
  widgetVocabularySetting,
} from './widgetVocabulary';
export type { WidgetMacroReading } from './widgetVocabulary';
