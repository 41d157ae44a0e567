import { describe, expect, it } from 'vitest';
import { sameFieldRow, type FieldRowProps } from './FieldRow';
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

describe('sameFieldRow', () => {
  const onChange = () => undefined;
  const styles = resolveFieldStyles({ inputStyle: {}, labelStyle: {} });
  const textStyle = {};
  const row = (field: FieldRowProps['field'], values: Record<string, unknown>, extra: Partial<FieldRowProps> = {}): FieldRowProps => ({
    field,
    value: values[field.key],
    values,
    error: null,
    styles,
    errorStyle: textStyle,
    hintStyle: textStyle,
    onChange,
    ...extra,
  });
  const name = { key: 'name', label: 'Nome', type: 'text' } as FieldRowProps['field'];
  const model = { key: 'model', label: 'Modelo', type: 'text', dependsOn: 'brand' } as FieldRowProps['field'];

  it.each([
    ['another field typed into', row(name, { name: 'a', sku: '1' }), row(name, { name: 'a', sku: '12' }), true],
    ['its own value changed', row(name, { name: 'a' }), row(name, { name: 'ab' }), false],
    ['its error appeared', row(name, { name: 'a' }), row(name, { name: 'a' }, { error: 'Obrigatório' }), false],
    ['a new change handler', row(name, { name: 'a' }), row(name, { name: 'a' }, { onChange: () => undefined }), false],
    ['the field it depends on changed', row(model, { brand: 'x', model: '' }), row(model, { brand: 'y', model: '' }), false],
  ])('%s', (_case, previous, next, same) => {
    expect(sameFieldRow(previous, next)).toBe(same);
  });
});
