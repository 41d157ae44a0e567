import { describe, expect, it, vi } from 'vitest';
import { readFunctionalFormSlotSettings } from './functionalFormSlotConfig';
import { successRedirectPath } from './successRedirect';
import { readUserMenuItems, readUserMenuVariant, userDisplayName, userInitials } from './userMenuItems';

const read = (config: Record<string, unknown>, label: unknown = 'Cadastrar') => readFunctionalFormSlotSettings(config, 'create', label, { surface: '#fafafa', radiusMd: 6, spacingMd: 12 });

describe('the functional form slot configuration', () => {
  it('takes the operation label for both captions, and the defaults of container and layout', () => {
    expect(read({ form: { layout: 'grid' } })).toEqual({
      operationId: 'create',
      layout: 'stacked',
      labels: { submit: 'Cadastrar', submitBusy: 'Cadastrar' },
      hero: null,
      containerStyle: { maxWidth: 640, margin: '32px auto', padding: 32, background: '#fafafa', borderRadius: 6, gap: 12 },
      beforeSubmitNodes: [],
      footerNodes: [],
    });
  });

  it('reads hero, styles, icon and nodes', () => {
    const settings = read({
      hero: { title: 'Novo cliente' },
      form: {
        layout: 'grid-2',
        style: { padding: 8 },
        placeholderStyle: { color: 'grey' },
        fieldStyles: { email: { inputStyle: { fontSize: 18 } }, nome: {}, fone: 'x' },
        beforeSubmitNodes: [{ type: 'text', value: 'Aviso' }, 'solto', null],
      },
      submit: { label: 'Salvar', busyLabel: 'Salvando…', icon: ' check ', iconPosition: 'leading' },
    });
    expect(settings).toMatchObject({
      layout: 'grid-2',
      labels: { submit: 'Salvar', submitBusy: 'Salvando…' },
      hero: { title: 'Novo cliente', style: { padding: '64px 24px', textAlign: 'center' }, titleStyle: { margin: 0, fontSize: 36, fontWeight: 800 } },
      containerStyle: { padding: 8, gap: 12 },
      fieldStyle: { placeholderStyle: { color: 'grey' } },
      fieldStyles: { email: { inputStyle: { fontSize: 18 } } },
      submitIcon: { name: 'check', position: 'leading' },
      beforeSubmitNodes: [{ type: 'text', value: 'Aviso' }],
    });
    expect(settings.hero?.subtitle).toBeUndefined();
  });

  it('fails without a submit label in the slot or the operation', () => {
    expect(() => read({}, null)).toThrow(
      "[functional-form-slot] submit label não declarado: nem props.submit.label nem operation 'create'.label foram providos. O slot não carrega copy default — declare no screen JSON ou no functional config.",
    );
  });
});

describe('the user menu', () => {
  it('reads path and logout items with their confirmation', () => {
    expect(
      readUserMenuItems([
        { label: 'Perfil', path: '/perfil', icon: 'user' },
        { label: 'Sair do caixa', action: 'logout', confirm: { message: 'Sair do caixa?', title: '' } },
      ]),
    ).toEqual([
      { label: 'Perfil', path: '/perfil', icon: 'user' },
      { label: 'Sair do caixa', action: 'logout', confirm: { message: 'Sair do caixa?' } },
    ]);
    expect(readUserMenuItems(null)).toEqual([]);
  });

  it.each<[unknown, string]>([
    [{ label: 'x' }, "[SchemaSlot] nó 'user-menu' com 'items' que não é lista ({\"label\":\"x\"})."],
    [[{ label: 'x', action: 'delete' }], "[SchemaSlot] nó 'user-menu': items[0].action = \"delete\" desconhecido. A única ação do nó é 'logout' (o resto é navegação por 'path')."],
    [[{ label: 'x', path: '' }], "[SchemaSlot] nó 'user-menu': items[0] inválido ({\"label\":\"x\",\"path\":\"\"}). O contrato é { label, path } para navegar ou { label, action: 'logout' } para encerrar a sessão — 'icon' é opcional."],
    [[{ label: 'x', path: '/a', confirm: 'sim' }], "[SchemaSlot] nó 'user-menu': items[0].confirm precisa ser um objeto { title?, message, confirmLabel?, cancelLabel? } (recebido \"sim\")."],
    [[{ label: 'x', path: '/a', confirm: { title: 'T' } }], "[SchemaSlot] nó 'user-menu': items[0].confirm sem 'message' (única chave obrigatória)."],
  ])('refuses %j', (items, message) => {
    expect(() => readUserMenuItems(items)).toThrow(message);
  });

  it('accepts the two variants only', () => {
    expect([readUserMenuVariant(undefined), readUserMenuVariant('inline')]).toEqual(['badge', 'inline']);
    expect(() => readUserMenuVariant('dropdown')).toThrow("[SchemaSlot] nó 'user-menu' com 'variant' desconhecido (\"dropdown\"). Aceitos: badge, inline.");
  });

  it.each([
    [{ id: 'u1', name: 'Ana Maria Souza', email: 'ana@x.com' }, 'Ana Maria Souza', 'AM'],
    [{ id: 'u2', email: 'joao.silva@example.com' }, 'joao.silva@example.com', 'JS'],
    [{ id: 'op_7' }, 'op_7', 'O7'],
  ])('shows %j as %s with initials %s', (user, name, initials) => {
    expect(userDisplayName(user)).toBe(name);
    expect(userInitials(name)).toBe(initials);
  });
});

describe('the redirect after a successful submit', () => {
  it.each<[string | undefined, string | null]>([
    ['/clientes', '/clientes'],
    ['#resumo', '#resumo'],
    [undefined, null],
    ['javascript:alert(1)', null],
    ['https://example.com/phish', null],
    ['//example.com', null],
  ])('%j goes to %j', (target, expected) => {
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    expect(successRedirectPath(target)).toBe(expected);
  });
});
