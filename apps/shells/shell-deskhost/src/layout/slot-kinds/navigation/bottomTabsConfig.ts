import { isPlainObject, readOwnMember, resolveThemeTokens } from '@mfe/interface';
import type { CSSProperties } from 'react';

const PREFIX = '[nav-menu::bottom-tabs-fab]';

export interface BottomTab {
  path: string;
  label?: string;
  ariaLabel?: string;
  icon?: string;
}

export type FabPlacement = 'overlay' | 'column';
export type FabAlign = 'raised' | 'inline';

export interface BottomTabsFab {
  path: string;
  icon?: string;
  label?: string;
  ariaLabel?: string;
  placement: FabPlacement;
  align: FabAlign;
  /** Only with placement "column": the tab position the button's column goes before. */
  columnIndex?: number;
}

/** A tab bar's configuration once every rule holds. */
export interface BottomTabsConfig {
  items: BottomTab[];
  fab?: BottomTabsFab;
  exact: boolean;
  style: CSSProperties;
  itemStyle: CSSProperties;
  activeItemStyle: CSSProperties;
  fabStyle: CSSProperties;
  iconStyle: CSSProperties;
  fabIconStyle: CSSProperties;
}

const PLACEMENTS: readonly FabPlacement[] = ['overlay', 'column'];
const ALIGNS: readonly FabAlign[] = ['raised', 'inline'];

const fail = (detail: string): never => {
  throw new Error(`${PREFIX} ${detail}`);
};

const json = (value: unknown): string => (value === undefined ? 'undefined' : JSON.stringify(value));

const isNonBlank = (value: unknown): value is string => typeof value === 'string' && value.trim() !== '';

const optionalText = (value: unknown): string | undefined => (typeof value === 'string' ? value : undefined);

const isPositiveNumber = (value: unknown): value is number => typeof value === 'number' && Number.isFinite(value) && value > 0;

const styleOf = (value: unknown): CSSProperties => (isPlainObject(value) ? (value as CSSProperties) : {});

function readItem(raw: unknown, index: number): BottomTab {
  const item = isPlainObject(raw) ? raw : {};
  const path = readOwnMember(item, 'path');
  if (!isNonBlank(path)) fail(`props.items[${index}].path é obrigatório (contrato do link — path ausente é config inválida, não item mudo).`);
  const label = optionalText(readOwnMember(item, 'label'));
  const ariaLabel = optionalText(readOwnMember(item, 'ariaLabel'));
  if (!isNonBlank(label) && !isNonBlank(ariaLabel)) {
    fail(`props.items[${index}] não declara "label" nem "ariaLabel" — um item só-ícone precisa de nome acessível (ariaLabel) quando não há rótulo visível.`);
  }
  return { path: path as string, label, ariaLabel, icon: optionalText(readOwnMember(item, 'icon')) };
}

function readChoice<T extends string>(value: unknown, key: string, accepted: readonly T[], fallback: T): T {
  if (value === undefined) return fallback;
  if (typeof value === 'string' && (accepted as readonly string[]).includes(value)) return value as T;
  return fail(
    `props.fab.${key} inválido (recebido: ${json(value)}) — valores aceitos: ${accepted.map((choice) => `"${choice}"`).join(' | ')}.`,
  );
}

function readFab(raw: Record<string, unknown>, itemCount: number): BottomTabsFab {
  const path = readOwnMember(raw, 'path');
  if (!isNonBlank(path)) fail('props.fab.path é obrigatório quando "fab" é declarado.');
  const label = optionalText(readOwnMember(raw, 'label'));
  const ariaLabel = optionalText(readOwnMember(raw, 'ariaLabel'));
  if (!isNonBlank(label) && !isNonBlank(ariaLabel)) {
    fail('props.fab não declara "label" nem "ariaLabel" — o FAB é sempre ícone-only e precisa de nome acessível declarado.');
  }
  const placement = readChoice(readOwnMember(raw, 'placement'), 'placement', PLACEMENTS, 'overlay');
  const align = readChoice(readOwnMember(raw, 'align'), 'align', ALIGNS, 'raised');
  const columnIndex = readOwnMember(raw, 'columnIndex');
  const fab: BottomTabsFab = { path: path as string, icon: optionalText(readOwnMember(raw, 'icon')), label, ariaLabel, placement, align };
  if (columnIndex === undefined) return fab;
  if (placement !== 'column') {
    fail(
      'props.fab.columnIndex só existe com props.fab.placement: "column" (no modo "overlay" o FAB é sobreposto ao centro da barra e não ocupa coluna nenhuma).',
    );
  }
  if (typeof columnIndex !== 'number' || !Number.isInteger(columnIndex) || columnIndex < 0 || columnIndex > itemCount) {
    fail(
      `props.fab.columnIndex precisa ser um inteiro entre 0 e ${itemCount} (a coluna do FAB entra ENTRE os itens; recebido: ${json(columnIndex)}).`,
    );
  }
  return { ...fab, columnIndex: columnIndex as number };
}

function checkStrokeWidth(style: CSSProperties, key: 'iconStyle' | 'fabIconStyle'): void {
  const strokeWidth = readOwnMember(style as Record<string, unknown>, 'strokeWidth');
  if (strokeWidth !== undefined && !isPositiveNumber(strokeWidth)) {
    fail(`props.${key}.strokeWidth precisa ser um número > 0 (recebido: ${json(strokeWidth)}).`);
  }
}

/**
 * Reads a tab bar's configuration: whole-string "$theme." references resolved (nothing else is),
 * then every rule checked; the first broken one throws with its message.
 */
export function readBottomTabsConfig(config: Record<string, unknown>, tokens: unknown): BottomTabsConfig {
  const raw = resolveThemeTokens(config, tokens);
  if (readOwnMember(raw, 'activeStyle') !== undefined) {
    fail(
      'props.activeStyle não existe neste contrato — use "activeItemStyle" (mesma chave que collection/schemaNodeTypes/BackofficeMenuSlot usam para o estilo do item ativo).',
    );
  }
  const rawItems = readOwnMember(raw, 'items');
  if (!Array.isArray(rawItems) || rawItems.length === 0) {
    fail('props.items é obrigatório e precisa ser um array não vazio de { path, label?, icon? }.');
  }
  const items = (rawItems as unknown[]).map(readItem);
  const rawFab = readOwnMember(raw, 'fab');
  const fab = isPlainObject(rawFab) ? readFab(rawFab, items.length) : undefined;
  const fabStyle = styleOf(readOwnMember(raw, 'fabStyle'));
  if (fab) {
    const height = readOwnMember(fabStyle as Record<string, unknown>, 'height');
    if (!isPositiveNumber(height)) {
      fail(
        `props.fab foi declarado mas fabStyle.height não é um número > 0 — a elevação do FAB no mobile é derivada da altura real (metade dela), não um chute fixo. Declare fabStyle.height (recebido: ${json(height)}).`,
      );
    }
  }
  const iconStyle = styleOf(readOwnMember(raw, 'iconStyle'));
  const fabIconStyle = styleOf(readOwnMember(raw, 'fabIconStyle'));
  checkStrokeWidth(iconStyle, 'iconStyle');
  checkStrokeWidth(fabIconStyle, 'fabIconStyle');
  return {
    items,
    fab,
    exact: readOwnMember(raw, 'exact') === true,
    style: styleOf(readOwnMember(raw, 'style')),
    itemStyle: styleOf(readOwnMember(raw, 'itemStyle')),
    activeItemStyle: styleOf(readOwnMember(raw, 'activeItemStyle')),
    fabStyle,
    iconStyle,
    fabIconStyle,
  };
}
