import type { InputProps } from '@mfe/interface';
import type { ChangeEvent, InputHTMLAttributes } from 'react';
import { placeholderColorStyle } from '../style/placeholderColor';
import { rnToDomProps } from '../style/rnToDomProps';

/** Numeric keyboards without number fields: the value stays text (leading zeros, commas). */
const INPUT_MODES = new Set(['decimal', 'numeric']);
/** Identifiers and secrets are typed exactly: no capitalisation, correction or spell checking. */
const EXACT_TEXT = new Set(['email', 'password', 'username']);

function typeAttributes(inputType: string | undefined): InputHTMLAttributes<HTMLInputElement> & Record<string, unknown> {
  const attributes: InputHTMLAttributes<HTMLInputElement> & Record<string, unknown> = {};
  if (inputType && INPUT_MODES.has(inputType)) {
    attributes.type = 'text';
    attributes.inputMode = inputType as 'decimal' | 'numeric';
  } else {
    attributes.type = !inputType || inputType === 'username' ? 'text' : inputType;
  }
  if (inputType && EXACT_TEXT.has(inputType)) {
    attributes.autoCapitalize = 'off';
    attributes.autoCorrect = 'off';
    attributes.spellCheck = false;
  }
  return attributes;
}

/** A controlled text field, or a text area with `multiline`. */
export function Input({ placeholder, placeholderTextColor, value, onChangeText, style, inputType, multiline, rows, ...rest }: InputProps) {
  const common = {
    ...rnToDomProps(rest),
    placeholder,
    value: value ?? '',
    style: placeholderColorStyle(style, placeholderTextColor),
    onChange: (event: ChangeEvent<HTMLInputElement | HTMLTextAreaElement>) => onChangeText?.(event.target.value),
  };
  if (multiline) return <textarea {...common} rows={typeof rows === 'number' ? rows : undefined} />;
  return <input {...common} {...typeAttributes(inputType)} />;
}
