import type { FunctionalFormFieldStyleOverrides } from '@mfe/functional-form';
import type { CSSProperties } from 'react';
import { isRecord } from '../../../resolvers/jsonReaders';

type Style = Record<string, unknown>;

/** The hero above the form, when the slot gives a title or a subtitle. */
export interface FunctionalFormHero {
  title?: string;
  subtitle?: string;
  style: CSSProperties;
  titleStyle: CSSProperties;
  subtitleStyle: CSSProperties;
}

/** What the slot hands the form, read from its theme-resolved configuration. */
export interface FunctionalFormSlotSettings {
  operationId: string;
  layout: 'stacked' | 'grid-2';
  labels: { submit: string; submitBusy: string };
  hero: FunctionalFormHero | null;
  containerStyle: CSSProperties;
  fieldStyle?: FunctionalFormFieldStyleOverrides;
  fieldStyles?: Record<string, FunctionalFormFieldStyleOverrides>;
  submitStyle?: CSSProperties;
  submitLabelStyle?: CSSProperties;
  submitIcon?: { name: string; style?: Style; position: 'leading' | 'trailing' };
  beforeSubmitNodes: Record<string, unknown>[];
  footerNodes: Record<string, unknown>[];
}

/** The theme values the slot's defaults use. */
export interface FunctionalFormSlotTheme {
  surface?: string;
  radiusMd?: number;
  spacingMd?: number;
}

function text(value: unknown): string | undefined {
  return typeof value === 'string' && value.trim() !== '' ? value : undefined;
}

function style(value: unknown): Style | undefined {
  return isRecord(value) ? value : undefined;
}

function nodeList(value: unknown): Record<string, unknown>[] {
  return Array.isArray(value) ? value.filter(isRecord) : [];
}

const STYLE_KEYS = ['inputStyle', 'labelStyle', 'placeholderStyle', 'adornmentStyle'] as const;

/** The four field styles of a record, or undefined when none of them is a style. */
function fieldOverrides(source: Record<string, unknown>): FunctionalFormFieldStyleOverrides | undefined {
  const present = STYLE_KEYS.filter((key) => style(source[key]) !== undefined);
  if (present.length === 0) return undefined;
  return Object.fromEntries(present.map((key) => [key, source[key]])) as FunctionalFormFieldStyleOverrides;
}

function perFieldOverrides(value: unknown): Record<string, FunctionalFormFieldStyleOverrides> | undefined {
  if (!isRecord(value)) return undefined;
  const entries = Object.entries(value).flatMap(([key, overrides]) => {
    const read = isRecord(overrides) ? fieldOverrides(overrides) : undefined;
    return read ? [[key, read] as const] : [];
  });
  return entries.length === 0 ? undefined : Object.fromEntries(entries);
}

function readHero(value: unknown): FunctionalFormHero | null {
  const hero = isRecord(value) ? value : {};
  const title = text(hero.title);
  const subtitle = text(hero.subtitle);
  if (!title && !subtitle) return null;
  return {
    ...(title ? { title } : {}),
    ...(subtitle ? { subtitle } : {}),
    style: (style(hero.style) ?? { padding: '64px 24px', textAlign: 'center' }) as CSSProperties,
    titleStyle: (style(hero.titleStyle) ?? { margin: 0, fontSize: 36, fontWeight: 800 }) as CSSProperties,
    subtitleStyle: (style(hero.subtitleStyle) ?? { margin: '8px 0 0' }) as CSSProperties,
  };
}

/**
 * Reads the slot's configuration (already resolved against the theme) for an operation whose
 * label the document gives. The slot brings no copy of its own: without a submit label in the
 * slot or in the operation it fails.
 */
export function readFunctionalFormSlotSettings(
  config: Record<string, unknown>,
  operationId: string,
  operationLabel: unknown,
  theme: FunctionalFormSlotTheme,
): FunctionalFormSlotSettings {
  const form = isRecord(config.form) ? config.form : {};
  const submit = isRecord(config.submit) ? config.submit : {};
  const submitLabel = text(submit.label) ?? text(operationLabel);
  if (!submitLabel) {
    throw new Error(
      `[functional-form-slot] submit label não declarado: nem props.submit.label nem operation '${operationId}'.label foram providos. O slot não carrega copy default — declare no screen JSON ou no functional config.`,
    );
  }
  const containerStyle = {
    ...(style(form.style) ?? {
      maxWidth: 640,
      margin: '32px auto',
      padding: 32,
      background: theme.surface ?? '#ffffff',
      borderRadius: theme.radiusMd ?? 8,
    }),
    gap: theme.spacingMd ?? 16,
  } as CSSProperties;
  const iconName = text(submit.icon)?.trim();
  const fieldStyle = fieldOverrides(form);
  const fieldStyles = perFieldOverrides(form.fieldStyles);
  const submitStyle = style(submit.style) as CSSProperties | undefined;
  const submitLabelStyle = style(submit.labelStyle) as CSSProperties | undefined;
  return {
    operationId,
    layout: form.layout === 'grid-2' ? 'grid-2' : 'stacked',
    labels: { submit: submitLabel, submitBusy: text(submit.busyLabel) ?? submitLabel },
    hero: readHero(config.hero),
    containerStyle,
    ...(fieldStyle ? { fieldStyle } : {}),
    ...(fieldStyles ? { fieldStyles } : {}),
    ...(submitStyle ? { submitStyle } : {}),
    ...(submitLabelStyle ? { submitLabelStyle } : {}),
    ...(iconName
      ? { submitIcon: { name: iconName, ...(style(submit.iconStyle) ? { style: style(submit.iconStyle) } : {}), position: submit.iconPosition === 'leading' ? 'leading' : 'trailing' } }
      : {}),
    beforeSubmitNodes: nodeList(form.beforeSubmitNodes),
    footerNodes: nodeList(form.footerNodes),
  };
}
