import { describe, expect, it } from 'vitest';
import { BACKOFFICE_MENU_STYLE_KEYS, backofficeMenuNodes, buildBackofficeMenuNodes } from './backofficeMenu';

const styles = () => Object.fromEntries(BACKOFFICE_MENU_STYLE_KEYS.map((key) => [key, { marker: key }]));
const item = (extra: Record<string, unknown> = {}) => ({ id: 'vendas', label: 'Vendas', icon: 'receipt', route: '/vendas', ...extra });
const config = (structure: unknown, extra: Record<string, unknown> = {}) => ({ structure, styles: styles(), icons: { groupChevron: 'chevron-down' }, ...extra });
const withSections = (...sections: unknown[]) => config({ id: 'menu', sections });

describe('buildBackofficeMenuNodes', () => {
  it.each<[string, unknown, string]>([
    ['props that are not an object', 'menu', 'backoffice-menu: slot props must be an object.'],
    ['no structure', { styles: styles(), icons: {} }, 'backoffice-menu: slot props.structure must be an object (resolved from $structure).'],
    ['a structure reference left unresolved', config('$structure'), 'backoffice-menu: slot props.structure must be an object (resolved from $structure).'],
    ['no styles', { structure: {}, icons: {} }, 'backoffice-menu: slot props.styles must be an object.'],
    ['a missing style', config({}, { styles: { ...styles(), groupItemIcon: undefined } }), 'backoffice-menu: styles.groupItemIcon is required and must be an object.'],
    ['a style that is a list', config({}, { styles: { ...styles(), container: [] } }), 'backoffice-menu: styles.container is required and must be an object.'],
    ['no icons', config({}, { icons: 'x' }), 'backoffice-menu: slot props.icons must be an object.'],
    ['a blank chevron', config({}, { icons: { groupChevron: ' ' } }), 'backoffice-menu: icons.groupChevron is required and must be a non-empty string.'],
    ['a structure without id', config({ sections: [] }), 'backoffice-menu: $structure.id must be a non-empty string.'],
    ['sections that are not a list', config({ id: 'm', sections: {} }), 'backoffice-menu: $structure.sections must be an array.'],
    ['a section that is not an object', withSections(null), 'backoffice-menu: $structure.sections[0] must be an object.'],
    ['a section of kind "list"', withSections({ id: 's', kind: 'list' }), 'backoffice-menu: $structure.sections[0].kind must be "items" or "groups", got "list".'],
    ['a section without kind', withSections({ id: 's' }), 'backoffice-menu: $structure.sections[0].kind must be "items" or "groups", got undefined.'],
    ['a blank section label', withSections({ id: 's', kind: 'items', label: '', items: [] }), 'backoffice-menu: $structure.sections[0].label must be a non-empty string.'],
    ['an item without label', withSections({ id: 's', kind: 'items', items: [item(), item({ label: 3 })] }), 'backoffice-menu: $structure.sections[0].items[1].label must be a non-empty string.'],
    ['an item without route nor micro-frontend', withSections({ id: 's', kind: 'items', items: [item({ route: undefined })] }), 'backoffice-menu: $structure.sections[0].items[0].mfeId must be a non-empty string.'],
    ['an item with a blank route', withSections({ id: 's', kind: 'items', items: [item({ route: ' ', mfeId: 'x' })] }), 'backoffice-menu: $structure.sections[0].items[0].route must be a non-empty string.'],
    ['groups that are not a list', withSections({ id: 's', kind: 'groups', items: [] }), 'backoffice-menu: $structure.sections[0].groups must be an array.'],
    [
      'a group opening flag that is not a boolean',
      withSections({ id: 's', kind: 'items', items: [] }, { id: 'g', kind: 'groups', groups: [{ id: 'a', label: 'A', icon: 'tag', defaultOpen: 'yes', items: [] }] }),
      'backoffice-menu: $structure.sections[1].groups[0].defaultOpen must be a boolean.',
    ],
    [
      'an item deep in a group',
      withSections({ id: 's', kind: 'groups', groups: [{ id: 'a', label: 'A', icon: 'tag', items: [] }, { id: 'b', label: 'B', icon: 'tag', items: [item(), item({ icon: '' })] }] }),
      'backoffice-menu: $structure.sections[0].groups[1].items[1].icon must be a non-empty string.',
    ],
  ])('refuses %s', (_name, given, message) => {
    expect(() => buildBackofficeMenuNodes(given)).toThrow(message);
  });

  it('builds one box of sections: labelled entry lists and one disclosure per group', () => {
    const s = styles();
    const nodes = buildBackofficeMenuNodes(
      withSections(
        { id: 'top', kind: 'items', label: 'Caixa', items: [item({ mfeId: 'ignored' }), { id: 'rel', label: 'Relatórios', icon: 'chart', mfeId: 'reports' }] },
        { id: 'cad', kind: 'groups', groups: [{ id: 'catalogo', label: 'Catálogo', icon: 'package', defaultOpen: true, items: [item({ id: 'p', label: 'Produtos', route: '/produtos' })] }] },
      ),
    );
    expect(nodes).toEqual([
      {
        type: 'box',
        style: s.container,
        children: [
          { type: 'text', text: 'Caixa', style: s.sectionLabel },
          {
            type: 'nav',
            children: [
              {
                type: 'collection',
                style: s.container,
                itemStyle: s.topItem,
                activeItemStyle: s.topItemActive,
                items: [
                  // A route wins over a micro-frontend id.
                  { label: 'Vendas', icon: 'receipt', iconStyle: s.topItemIcon, path: { type: 'screen', value: '/vendas' } },
                  { label: 'Relatórios', icon: 'chart', iconStyle: s.topItemIcon, path: { type: 'mfe', id: 'reports' } },
                ],
              },
            ],
          },
          {
            type: 'disclosure',
            id: 'menu-group-catalogo',
            defaultOpen: true,
            triggerStyle: s.groupTrigger,
            panelStyle: s.groupPanel,
            trigger: [
              { type: 'icon', name: 'package', style: s.groupTriggerIcon },
              { type: 'text', text: 'Catálogo', style: s.groupTriggerLabel },
              { type: 'icon', name: 'chevron-down', style: s.groupChevron },
            ],
            content: [
              {
                type: 'collection',
                style: s.groupPanel,
                itemStyle: s.groupItem,
                activeItemStyle: s.groupItemActive,
                items: [{ label: 'Produtos', icon: 'receipt', iconStyle: s.groupItemIcon, path: { type: 'screen', value: '/produtos' } }],
              },
            ],
          },
        ],
      },
    ]);
  });
});

describe('backofficeMenuNodes', () => {
  it('builds a configuration object once, and a broken one fails on every call', () => {
    const given = withSections({ id: 's', kind: 'items', items: [item()] });
    const built = backofficeMenuNodes(given);
    expect(built).toEqual(buildBackofficeMenuNodes(given));
    expect(backofficeMenuNodes(given)).toBe(built);
    // An equal configuration in another object is another layout: built again.
    expect(backofficeMenuNodes(withSections({ id: 's', kind: 'items', items: [item()] }))).not.toBe(built);
    const broken = withSections({ id: 's' });
    expect(() => backofficeMenuNodes(broken)).toThrow('must be "items" or "groups"');
    expect(() => backofficeMenuNodes(broken)).toThrow('must be "items" or "groups"');
  });
});
