import { isDocumentObject, readOwnMember } from '@mfe/interface';
import { resolveSchemaIconGlyphInput, SCHEMA_ICON_UNKNOWN, type SchemaIconGlyph } from '@mfe/schema/icons';
import { logOnce } from '../../../resolvers/logOnce';
import { builtInIcon } from './builtInIcons';

const FORMAT = '{ viewBox, d | paths[], fill, stroke, strokeWidth?, strokeLinecap?, strokeLinejoin? }';

export interface IconGlyphRequest {
  name: string;
  /** The theme's design tokens; their `icons` may draw any name. */
  theme: unknown;
  /** The node's own glyph (`d`), already resolved. */
  inline?: unknown;
  /** True when the name came from data (a reference), not from the layout itself. */
  dynamic?: boolean;
}

/**
 * The glyph an icon draws: its own `d`, else the theme's glyph of that name, else the built-in
 * one. A name that came from data and matches nothing draws the "unknown" marker with a warning;
 * a layout that names an icon nobody draws fails.
 */
export function resolveIconGlyph({ name, theme, inline, dynamic = false }: IconGlyphRequest): SchemaIconGlyph {
  const own = resolveSchemaIconGlyphInput(inline);
  if (own.kind === 'glyph') return own.glyph;
  if (own.kind === 'invalid') throw new Error(`[SchemaSlot] nó icon: 'd' inválido (${own.reason}). Formato esperado: string | string[] | ${FORMAT}.`);
  if (name !== '') {
    const icons = isDocumentObject(theme) ? readOwnMember(theme, 'icons') : undefined;
    const themed = resolveSchemaIconGlyphInput(isDocumentObject(icons) ? readOwnMember(icons, name) : undefined);
    if (themed.kind === 'glyph') return themed.glyph;
    if (themed.kind === 'invalid') {
      throw new Error(`[SchemaSlot] theme.icons.${name} declarado mas inválido (${themed.reason}). Formato esperado: string | string[] | ${FORMAT}.`);
    }
    const builtIn = builtInIcon(name);
    if (builtIn) return builtIn;
  }
  if (dynamic) {
    const shown = name === '' ? '<nome>' : name;
    logOnce(
      'warn',
      `[SchemaSlot] ícone dinâmico "${shown}" sem glifo (nome veio de dado, não de config do layout — renderizando o marcador "desconhecido"). Declare 'theme.icons.${shown}' se o valor for esperado, ou confira a fonte de dado que preenche este campo.`,
    );
    return SCHEMA_ICON_UNKNOWN;
  }
  if (name === '') {
    throw new Error(
      "[SchemaSlot] nó icon sem 'name' nem 'd': declare um nome do vocabulário fechado, uma chave de 'theme.icons.<nome>' (design-tokens) ou um glifo inline em 'd'.",
    );
  }
  throw new Error(
    `[SchemaSlot] ícone "${name}" sem glifo: declare 'theme.icons.${name}' (design-tokens, formato ${FORMAT}) ou acrescente o nome ao vocabulário fechado em webSlots/icons — e faça o MESMO em shell-deskhost/src/weblayout/layout/webSlots/icons (os dois arquivos são cópia byte a byte, ver docs/reference/schema-engines-parity.md).`,
  );
}

/** Roots whose reference in an icon's name means the name comes from data. */
const DATA_REFERENCE = /\$(theme|shell|route|screen|item|parent|data|params|auth)(\.|$|[^A-Za-z0-9_])/;

/** Whether a raw icon name holds a reference (so its value comes from data). */
export function isDynamicIconName(raw: unknown): boolean {
  return typeof raw === 'string' && DATA_REFERENCE.test(raw);
}
