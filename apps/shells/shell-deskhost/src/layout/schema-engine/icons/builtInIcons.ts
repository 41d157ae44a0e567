import { DEFAULT_SCHEMA_ICONS, type SchemaIconGlyph } from '@mfe/schema/icons';

/**
 * The shell's closed icon vocabulary. The drawings are the schema library's catalogue (one set of
 * glyphs for the page); the names are fewer: a layout may only name these, whatever the library or
 * a remote registers later.
 */
export const BUILT_IN_ICON_NAMES: readonly string[] = Object.freeze([
  'search', 'user', 'heart', 'cart', 'menu', 'chevron-down', 'device', 'monitor', 'chart', 'store',
  'map-pin', 'message-circle', 'whatsapp', 'tag', 'home', 'file-text', 'alert-triangle', 'settings',
  'help-circle', 'users', 'user-circle', 'git-branch', 'at-sign', 'id-badge', 'link', 'gem', 'boxes',
  'package', 'package-2', 'award', 'folder-tree', 'layers', 'library', 'list-tree', 'list-checks',
  'circle-dollar-sign', 'warehouse', 'image', 'database', 'percent', 'megaphone', 'ticket', 'gift',
  'receipt', 'shopping-bag', 'globe', 'languages', 'credit-card', 'layout-dashboard', 'bell',
  'shield-check', 'receipt-text', 'calendar-clock', 'coins', 'key-round', 'layout-template', 'plug-zap',
  'radio-tower', 'tablet', 'mail', 'grid',
]);

const NAMES: ReadonlySet<string> = new Set(BUILT_IN_ICON_NAMES);

/** The built-in glyph of a name of the vocabulary, else undefined. */
export function builtInIcon(name: string): SchemaIconGlyph | undefined {
  return NAMES.has(name) && Object.hasOwn(DEFAULT_SCHEMA_ICONS, name) ? DEFAULT_SCHEMA_ICONS[name] : undefined;
}
