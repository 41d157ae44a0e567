import { describe, expect, it } from 'vitest';
import { assertPlaceholderStyle, resolveFieldStyles, splitInputFrameStyle } from './fieldStyles';
import { fieldError, REQUIRED_MESSAGE, shownErrorText } from './formValidation';
import { readFormTokens } from './formTokens';
import type { DesignTokens } from '@mfe/interface';

describe('required before the validators', () => {
  const validate = (_key: string, value: unknown) => (value === 'x' ? 'Formato inválido' : null);
  it.each<[boolean, unknown, string | null]>([
    [true, null, REQUIRED_MESSAGE],
    [true, '   ', REQUIRED_MESSAGE],
    [true, [], REQUIRED_MESSAGE],
    [true, 0, null],
    [true, false, null],
    [true, 'x', 'Formato inválido'],
    [false, '', null],
  ])('required=%s, value %j', (required, value, expected) => {
    expect(fieldError({ key: 'k', label: 'K', type: 'text', required }, value, validate)).toBe(expected);
  });
});

describe('the error text a screen shows', () => {
  it.each<[Record<string, string> | undefined, string | null, string | null, string | null]>([
    [{ 'email-taken': 'Esse e-mail já tem cadastro.' }, 'email-taken', 'Conflict', 'Esse e-mail já tem cadastro.'],
    [{ 'email-taken': '  ' }, 'email-taken', 'Conflict', 'Conflict'],
    [{ 'email-taken': 'x' }, null, 'Falha', 'Falha'],
    [{ constructor: 'x' }, 'toString', 'Falha', 'Falha'],
    [undefined, 'any', null, null],
  ])('%j with code %j', (messages, code, error, expected) => {
    expect(shownErrorText(messages, code, error)).toBe(expected);
  });
});

describe('field styles', () => {
  it('layers base, form and field key by key, and carries typography to the adornment', () => {
    const styles = resolveFieldStyles(
      { inputStyle: { fontSize: 15, color: 'black', padding: 4 }, labelStyle: { fontSize: 13 } },
      { inputStyle: { fontSize: 16 }, placeholderStyle: { color: 'grey' }, adornmentStyle: { color: 'green' } },
      { inputStyle: { color: 'red' }, labelStyle: { fontWeight: 700 } },
    );
    expect(styles).toEqual({
      inputStyle: { fontSize: 16, color: 'red', padding: 4 },
      labelStyle: { fontSize: 13, fontWeight: 700 },
      placeholderStyle: { color: 'grey' },
      adornmentStyle: { fontSize: 16, color: 'green' },
    });
    expect(resolveFieldStyles({ inputStyle: {}, labelStyle: {} }).placeholderStyle).toBeUndefined();
  });

  it('accepts only a colour for the placeholder', () => {
    expect(() => assertPlaceholderStyle({ color: 'red' }, 'x')).not.toThrow();
    expect(() => assertPlaceholderStyle('red', "props do form ('fieldStyle')")).toThrow(
      "[functional-form] props do form ('fieldStyle'): 'placeholderStyle' precisa ser um objeto { color }.",
    );
    expect(() => assertPlaceholderStyle({ color: 'red', fontSize: 12 }, "props do campo 'nome' ('fieldStyles')")).toThrow(
      "[functional-form] props do campo 'nome' ('fieldStyles'): 'placeholderStyle' aceita apenas color — recebeu fontSize.",
    );
  });

  it('splits the box of an input from its text', () => {
    expect(splitInputFrameStyle({ borderRadius: 8, paddingLeft: 4, background: '#eee', width: '100%', fontSize: 15, color: 'black' })).toEqual({
      frameStyle: { display: 'flex', flexDirection: 'row', alignItems: 'center', borderRadius: 8, paddingLeft: 4, background: '#eee', width: '100%' },
      controlStyle: { fontSize: 15, color: 'black', flex: 1, minWidth: 0, background: 'transparent', border: 'none', borderWidth: 0, boxShadow: 'none', padding: 0 },
    });
  });
});

describe('theme tokens of the form', () => {
  const theme = {
    spacing: { sm: 8, md: 12 },
    borders: { radiusMd: 8, radiusLg: 12, colorDefault: '#ddd' },
    colors: { surface: '#fff', text: '#111', error: '#c00' },
    typography: { fontSizeBase: 15, fontSizeSm: 13, fontSizeXs: 11 },
    shadows: {},
  } as unknown as DesignTokens;

  it('falls back for optional sizes and colours', () => {
    expect(readFormTokens(theme)).toMatchObject({ fontSizeMd: 15, fontSizeLg: 16, textSecondary: '#111', surfaceMuted: '#fff', radiusInput: 12 });
  });

  it.each([
    ['spacing.md', { ...theme, spacing: { sm: 8 } }],
    ['typography.fontSizeMd', { ...theme, typography: { fontSizeSm: 13, fontSizeXs: 11 } }],
    ['typography.fontSizeXs', { ...theme, typography: { fontSizeMd: 15, fontSizeSm: 13 } }],
  ])('names the missing %s', (path, broken) => {
    expect(() => readFormTokens(broken as unknown as DesignTokens)).toThrow(
      `[functional-form] token de tema obrigatório ausente: '${path}'. Declare-o no design-tokens do tema (fail-fast, sem default).`,
    );
  });
});
