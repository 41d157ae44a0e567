import { isDocumentObject, readOwnMember } from '@mfe/interface';
import { schemaWarnOnce } from '../diagnostics/schemaLog';
import { resolveSchemaIconGlyphInput, SCHEMA_ICON_UNKNOWN } from './normalizeSchemaIconGlyph';
import type { SchemaIconGlyph } from './schemaIconGlyph';
import { getSchemaIcon } from './schemaIconRegistry';

export interface SchemaGlyphChainRequest {
  /** The node's own path data, already resolved. */
  inline?: unknown;
  name?: string;
  /** The theme's `icons` (name → glyph input). */
  themeIcons?: unknown;
  /** Who asks, for warnings ("nó icon" by default). */
  originLabel?: string;
}

export interface SchemaGlyphChainResult {
  glyph: SchemaIconGlyph;
  name: string;
  /** False when nothing matched and the unknown glyph stands in. */
  resolved: boolean;
}

/**
 * Picks the glyph for an icon: the node's own paths, then the theme's entry of that name, then the
 * registry; a visible "unknown" glyph when none has it. Each broken step warns once.
 */
export function resolveSchemaGlyphChain({ inline, name = '', themeIcons, originLabel = 'nó icon' }: SchemaGlyphChainRequest): SchemaGlyphChainResult {
  const own = resolveSchemaIconGlyphInput(inline);
  if (own.kind === 'glyph') return { glyph: own.glyph, name, resolved: true };
  if (own.kind === 'invalid') {
    schemaWarnOnce(`inline:${name}`, `[@mfe/schema] ${originLabel}: 'd' inválido (${own.reason}) — tentando 'theme.icons.${name}'/registro.`);
  }
  if (name !== '') {
    // Theme documents come from the network: only the theme's own entry of that name counts.
    const themed = resolveSchemaIconGlyphInput(isDocumentObject(themeIcons) ? readOwnMember(themeIcons, name) : undefined);
    if (themed.kind === 'glyph') return { glyph: themed.glyph, name, resolved: true };
    if (themed.kind === 'invalid') {
      schemaWarnOnce(
        `theme:${name}`,
        `[@mfe/schema] theme.icons.${name} declarado mas inválido (${themed.reason}) — usando registro/glifo "desconhecido".`,
      );
    }
    const registered = getSchemaIcon(name);
    if (registered) return { glyph: registered, name, resolved: true };
  }
  schemaWarnOnce(
    `${originLabel}:${name}`,
    `[@mfe/schema] ${originLabel}: ícone "${name}" sem glifo: declare 'd' no nó, 'theme.icons.${name}' ou registre via registerSchemaIcon().`,
  );
  return { glyph: SCHEMA_ICON_UNKNOWN, name, resolved: false };
}
