import { describe, expect, it } from 'vitest';
import {
  allowedWidgetParamTypes,
  bannedRnOnlyProperties,
  canonicalStyleProperties,
  isBannedRnOnlyProperty,
  isCanonicalStyleProperty,
  isKnownWidgetKind,
  isStructuralStyleKey,
  isThemeRef,
  knownWidgetKinds,
  knownWidgetResponseShapes,
  knownWidgetSizes,
  looksLikeWidgetMacro,
  parseWidgetMacro,
  structuralStyleKeys,
  styleBehaviorFor,
  widgetActiveHoursWrapMidnight,
  widgetEnumValues,
  widgetParamReferenceKey,
  widgetParamValueMacroPolicy,
  widgetResponseShape,
  widgetVocabularySetting,
} from './index';

describe('style vocabulary', () => {
  it('has its sections and counts', () => {
    expect([canonicalStyleProperties.length, structuralStyleKeys.length, bannedRnOnlyProperties.length]).toEqual([113, 14, 11]);
    const mobile = canonicalStyleProperties.map((name) => styleBehaviorFor(name, 'mobile'));
    expect([mobile.filter((b) => b === 'translated').length, mobile.filter((b) => b === 'inert').length]).toEqual([6, 34]);
    expect(canonicalStyleProperties.every((name) => styleBehaviorFor(name, 'web') === 'native')).toBe(true);
  });

  it.each<[string, boolean, boolean, string | undefined]>([
    ['gap', true, false, 'native'],
    ['paddingHorizontal', false, true, undefined],
    ['cursor', true, false, 'inert'],
    ['display', true, false, 'translated'],
    ['toString', false, false, undefined],
    ['constructor', false, false, undefined],
  ])('%s: canonical %s, banned %s, mobile %s', (name, canonical, banned, mobile) => {
    expect([isCanonicalStyleProperty(name), isBannedRnOnlyProperty(name), styleBehaviorFor(name, 'mobile')]).toEqual([canonical, banned, mobile]);
  });

  it('structural keys are own keys only', () => {
    expect([isStructuralStyleKey('hoverStyle'), isStructuralStyleKey('adornmentStyle'), isStructuralStyleKey('hasOwnProperty')]).toEqual([true, true, false]);
  });
});

describe('widget vocabulary', () => {
  it('lists its kinds, sizes, types and shapes', () => {
    expect(knownWidgetKinds).toEqual(['kpi-series', 'matrix-2d', 'inflow-outflow']);
    expect(knownWidgetSizes).toEqual(['2x2', '4x2', '4x4']);
    expect(allowedWidgetParamTypes).toEqual(['text', 'number', 'boolean', 'date', 'select', 'multiselect']);
    expect(knownWidgetResponseShapes).toEqual(['cell', 'rows']);
    expect(widgetResponseShape('rows')).toMatchObject({ rowsAt: 'results', cardinality: 'many' });
    expect(widgetEnumValues('valueFormats')).toEqual(['currency-brl', 'integer', 'decimal-1', 'percent', 'compact']);
    expect([widgetEnumValues('themeRefPrefix'), widgetVocabularySetting('themeRefPrefix'), widgetVocabularySetting('sizes')]).toEqual([undefined, '$theme.', undefined]);
    expect([widgetParamValueMacroPolicy(), widgetActiveHoursWrapMidnight(), isKnownWidgetKind('__proto__')]).toEqual(['forbidden', true, false]);
  });

  it.each<[unknown, boolean]>([
    ['$theme.', false],
    ['$theme.colors.primary', true],
    ['#fff', false],
  ])('isThemeRef(%j) is %s', (value, expected) => {
    expect(isThemeRef(value)).toBe(expected);
  });

  it('tells macros and parameter references', () => {
    expect([looksLikeWidgetMacro('${displayName}'), looksLikeWidgetMacro('$today'), looksLikeWidgetMacro(3)]).toEqual([false, true, false]);
    expect([widgetParamReferenceKey('$param.'), widgetParamReferenceKey('$param.loja'), widgetParamReferenceKey('loja')]).toEqual([undefined, 'loja', undefined]);
  });

  it.each<[string, unknown]>([
    ['$week-start', { anchor: '$week-start' }],
    ['$week-end+1w', { anchor: '$week-end', offset: { sign: '+', amount: 1, unit: 'w' } }],
    ['$today-6d', { anchor: '$today', offset: { sign: '-', amount: 6, unit: 'd' } }],
    ['$month-start+1M', { anchor: '$month-start', offset: { sign: '+', amount: 1, unit: 'M' } }],
    ['$month', { anchor: '$month' }],
    ['$month-2y', { anchor: '$month', offset: { sign: '-', amount: 2, unit: 'y' } }],
    ['$today-6x', undefined],
    ['$hoje', undefined],
    ['$today-', undefined],
  ])('parseWidgetMacro(%j)', (text, reading) => {
    expect(parseWidgetMacro(text)).toEqual(reading);
  });
});
