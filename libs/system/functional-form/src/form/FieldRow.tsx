import { getFieldType, getFieldValidator, getOptionLabel, getOptionValues, type FunctionalFieldDefinition } from '@mfe/functional-runtime';
import { usePlatform } from '@mfe/interface';
import { memo, type CSSProperties } from 'react';
import { getFormInput } from '../formInputRegistry';
import type { ResolvedFieldStyles } from './fieldStyles';

export interface FieldRowProps {
  field: FunctionalFieldDefinition;
  value: unknown;
  values: Record<string, unknown>;
  defaultServiceId?: string;
  error: string | null;
  styles: ResolvedFieldStyles;
  errorStyle: CSSProperties;
  hintStyle: CSSProperties;
  /** Only in the two-column layout. */
  width?: 'half' | 'full';
  onChange(key: string, value: unknown): void;
}

function rowStyle(width: 'half' | 'full' | undefined): CSSProperties {
  const column: CSSProperties = { display: 'flex', flexDirection: 'column', gap: 6 };
  if (width === 'half') return { ...column, flexGrow: 1, flexShrink: 1, flexBasis: '40%', maxWidth: '50%', minWidth: 0 };
  if (width === 'full') return { ...column, flexGrow: 0, flexShrink: 0, flexBasis: '100%', minWidth: 0 };
  return column;
}

/** Typed text through the mask of the field's validator; any other value as it came. */
function maskedValue(field: FunctionalFieldDefinition, value: unknown): unknown {
  if (typeof value !== 'string' || !field.validator) return value;
  const mask = getFieldValidator(field.validator)?.applyMask;
  return mask ? mask(value) : value;
}

/**
 * Whether a row can keep what it drew: every prop the same, and the form's values only count for a
 * field that depends on another (`dependsOn`). Without this each keystroke would draw every row of
 * the form again, which a long form feels on every key.
 */
export function sameFieldRow(previous: FieldRowProps, next: FieldRowProps): boolean {
  for (const key of Object.keys(next) as (keyof FieldRowProps)[]) {
    if (key === 'values' && typeof next.field.dependsOn !== 'string') continue;
    if (!Object.is(previous[key], next[key])) return false;
  }
  return Object.keys(previous).length === Object.keys(next).length;
}

/** One field: its label, the input its type names, its hint and its error. */
export const FieldRow = memo(FieldRowView, sameFieldRow);

function FieldRowView({ field, value, values, defaultServiceId, error, styles, errorStyle, hintStyle, width, onChange }: FieldRowProps) {
  const { View, Text } = usePlatform();
  const input = getFormInput(getFieldType(field.type).form?.inputKind ?? field.type);
  const optionValues = getOptionValues(field);
  const hint = typeof field.hint === 'string' && field.hint !== '' ? field.hint : null;
  return (
    <View style={rowStyle(width)} testID={`functional-field-${field.key}`}>
      <Text style={styles.labelStyle}>{field.required ? `${field.label} *` : field.label}</Text>
      {input.render({
        fieldKey: field.key,
        field,
        options: optionValues.map(String),
        optionItems: optionValues.map((option) => ({ value: String(option), label: String(getOptionLabel(field, option)) })),
        value,
        values,
        defaultServiceId,
        onChange: (next) => onChange(field.key, maskedValue(field, next)),
        inputStyle: styles.inputStyle,
        adornmentStyle: styles.adornmentStyle,
        placeholderStyle: styles.placeholderStyle,
      })}
      {hint ? <Text style={hintStyle}>{hint}</Text> : null}
      {error ? (
        <Text style={errorStyle} accessibilityRole="alert">
          {error}
        </Text>
      ) : null}
    </View>
  );
}
