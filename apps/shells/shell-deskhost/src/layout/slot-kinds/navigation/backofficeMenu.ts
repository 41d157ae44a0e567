import { isPlainObject, readOwnMember } from '@mfe/interface';

const PREFIX = 'backoffice-menu:';

/** The thirteen style objects a back-office menu must declare. */
export const BACKOFFICE_MENU_STYLE_KEYS = [
  'container',
  'sectionLabel',
  'topItem',
  'topItemActive',
  'topItemIcon',
  'groupTrigger',
  'groupTriggerIcon',
  'groupTriggerLabel',
  'groupChevron',
  'groupPanel',
  'groupItem',
  'groupItemActive',
  'groupItemIcon',
] as const;

export type BackofficeMenuStyles = Record<(typeof BACKOFFICE_MENU_STYLE_KEYS)[number], Record<string, unknown>>;

/** A node of the schema engine, as the menu builds it. */
export interface MenuNode {
  type: string;
  [member: string]: unknown;
}

const fail = (detail: string): never => {
  throw new Error(`${PREFIX} ${detail}`);
};

type Raw = Record<string, unknown>;

function objectAt(value: unknown, where: string): Raw {
  if (!isPlainObject(value)) fail(`${where} must be an object.`);
  return value as Raw;
}

function textAt(raw: Raw, key: string, where: string): string {
  const value = readOwnMember(raw, key);
  if (typeof value !== 'string' || value.trim() === '') fail(`${where}.${key} must be a non-empty string.`);
  return value as string;
}

function listAt(raw: Raw, key: string, where: string): unknown[] {
  const value = readOwnMember(raw, key);
  if (!Array.isArray(value)) fail(`${where}.${key} must be an array.`);
  return value as unknown[];
}

interface MenuItem {
  id: string;
  label: string;
  icon: string;
  path: { type: 'screen'; value: string } | { type: 'mfe'; id: string };
}

function readItem(value: unknown, where: string): MenuItem {
  const raw = objectAt(value, where);
  const item = { id: textAt(raw, 'id', where), label: textAt(raw, 'label', where), icon: textAt(raw, 'icon', where) };
  // A route wins over a micro-frontend id when both are given.
  if (readOwnMember(raw, 'route') !== undefined) return { ...item, path: { type: 'screen', value: textAt(raw, 'route', where) } };
  return { ...item, path: { type: 'mfe', id: textAt(raw, 'mfeId', where) } };
}

const readItems = (raw: Raw, where: string) => listAt(raw, 'items', where).map((item, index) => readItem(item, `${where}.items[${index}]`));

function collectionOf(items: MenuItem[], container: Raw, itemStyle: Raw, activeItemStyle: Raw, iconStyle: Raw): MenuNode {
  return {
    type: 'collection',
    style: container,
    itemStyle,
    activeItemStyle,
    items: items.map(({ label, icon, path }) => ({ label, icon, iconStyle, path })),
  };
}

function groupNode(value: unknown, where: string, styles: BackofficeMenuStyles, chevron: string): MenuNode {
  const raw = objectAt(value, where);
  const id = textAt(raw, 'id', where);
  const label = textAt(raw, 'label', where);
  const icon = textAt(raw, 'icon', where);
  const defaultOpen = readOwnMember(raw, 'defaultOpen');
  if (defaultOpen !== undefined && typeof defaultOpen !== 'boolean') fail(`${where}.defaultOpen must be a boolean.`);
  const items = readItems(raw, where);
  return {
    type: 'disclosure',
    id: `menu-group-${id}`,
    defaultOpen: defaultOpen === true,
    triggerStyle: styles.groupTrigger,
    panelStyle: styles.groupPanel,
    trigger: [
      { type: 'icon', name: icon, style: styles.groupTriggerIcon },
      { type: 'text', text: label, style: styles.groupTriggerLabel },
      { type: 'icon', name: chevron, style: styles.groupChevron },
    ],
    content: [collectionOf(items, styles.groupPanel, styles.groupItem, styles.groupItemActive, styles.groupItemIcon)],
  };
}

function sectionNodes(value: unknown, where: string, styles: BackofficeMenuStyles, chevron: string): MenuNode[] {
  const raw = objectAt(value, where);
  textAt(raw, 'id', where);
  const kind = readOwnMember(raw, 'kind');
  if (kind !== 'items' && kind !== 'groups') fail(`${where}.kind must be "items" or "groups", got ${JSON.stringify(kind) ?? 'undefined'}.`);
  const nodes: MenuNode[] = [];
  if (readOwnMember(raw, 'label') !== undefined) nodes.push({ type: 'text', text: textAt(raw, 'label', where), style: styles.sectionLabel });
  if (kind === 'items') {
    const items = readItems(raw, where);
    nodes.push({ type: 'nav', children: [collectionOf(items, styles.container, styles.topItem, styles.topItemActive, styles.topItemIcon)] });
  } else {
    listAt(raw, 'groups', where).forEach((group, index) => nodes.push(groupNode(group, `${where}.groups[${index}]`, styles, chevron)));
  }
  return nodes;
}

/**
 * Checks a back-office menu's configuration as given (its nodes resolve their own values when
 * drawn) and builds the menu as schema nodes: one box holding, per section, its label and either
 * a list of entries or one disclosure per group. The first broken rule throws, naming where.
 */
export function buildBackofficeMenuNodes(config: unknown): MenuNode[] {
  if (!isPlainObject(config)) fail('slot props must be an object.');
  const props = config as Raw;
  const structure = readOwnMember(props, 'structure');
  if (!isPlainObject(structure)) fail('slot props.structure must be an object (resolved from $structure).');
  const rawStyles = readOwnMember(props, 'styles');
  if (!isPlainObject(rawStyles)) fail('slot props.styles must be an object.');
  const styles = {} as BackofficeMenuStyles;
  for (const key of BACKOFFICE_MENU_STYLE_KEYS) {
    const style = readOwnMember(rawStyles as Raw, key);
    if (!isPlainObject(style)) fail(`styles.${key} is required and must be an object.`);
    styles[key] = style as Raw;
  }
  const icons = readOwnMember(props, 'icons');
  if (!isPlainObject(icons)) fail('slot props.icons must be an object.');
  const chevron = readOwnMember(icons as Raw, 'groupChevron');
  if (typeof chevron !== 'string' || chevron.trim() === '') fail('icons.groupChevron is required and must be a non-empty string.');

  const where = '$structure';
  textAt(structure as Raw, 'id', where);
  const children = listAt(structure as Raw, 'sections', where).flatMap((section, index) =>
    sectionNodes(section, `${where}.sections[${index}]`, styles, chevron as string),
  );
  return [{ type: 'box', style: styles.container, children }];
}

// A slot's configuration is an immutable part of the layout document (a new layout is a new
// object): its menu is checked and built once per configuration object, not once per mount.
const builtMenus = new WeakMap<object, MenuNode[]>();

/** `buildBackofficeMenuNodes`, once per configuration object; a broken one throws on every call. */
export function backofficeMenuNodes(config: unknown): MenuNode[] {
  if (!isPlainObject(config)) return buildBackofficeMenuNodes(config);
  let nodes = builtMenus.get(config);
  if (nodes === undefined) {
    nodes = buildBackofficeMenuNodes(config);
    builtMenus.set(config, nodes);
  }
  return nodes;
}
