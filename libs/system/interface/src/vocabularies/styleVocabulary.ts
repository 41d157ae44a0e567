import { layoutStyleVocabulary, type StyleBehavior } from './layoutStyleVocabulary';

const own = (record: object, name: unknown): boolean => typeof name === 'string' && Object.hasOwn(record, name);

export const canonicalStyleProperties: readonly string[] = Object.freeze(Object.keys(layoutStyleVocabulary.properties));
export const structuralStyleKeys: readonly string[] = Object.freeze(Object.keys(layoutStyleVocabulary.$structuralKeys));
export const bannedRnOnlyProperties: readonly string[] = Object.freeze([...layoutStyleVocabulary.banned.rnOnly]);

export const isCanonicalStyleProperty = (name: unknown): boolean => own(layoutStyleVocabulary.properties, name);
export const isStructuralStyleKey = (name: unknown): boolean => own(layoutStyleVocabulary.$structuralKeys, name);
export const isBannedRnOnlyProperty = (name: unknown): boolean => typeof name === 'string' && bannedRnOnlyProperties.includes(name);

/** How a property behaves on a medium; undefined for a name outside the vocabulary. */
export function styleBehaviorFor(name: string, medium: 'web' | 'mobile'): StyleBehavior | undefined {
  if (!isCanonicalStyleProperty(name)) return undefined;
  return layoutStyleVocabulary.properties[name]![medium];
}
