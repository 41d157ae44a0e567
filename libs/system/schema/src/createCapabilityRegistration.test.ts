import { describe, expect, it } from 'vitest';
import { createCapabilityRegistration } from './createCapabilityRegistration';
import type { CapabilityHostHooks, CapabilityRegistrationSpec } from './capabilityTypes';
import { getSchemaNode, getSchemaNodeOwner, registerSchemaNode } from './nodeRegistry';

/** Host hooks over plain lists, with a fixed set of pieces the host already has. */
function recordingHooks(hostFieldTypes: string[] = [], hostFormInputs: string[] = []) {
  const fieldTypes: unknown[] = [];
  const formInputs: unknown[] = [];
  const layoutParts: [string, string][] = [];
  const hooks: CapabilityHostHooks = {
    registerFieldType: (definition) => fieldTypes.push(definition),
    registerFormInput: (definition) => formInputs.push(definition),
    registerLayoutPart: (component, variant) => layoutParts.push([component, variant]),
    fieldTypeName: (definition) => (definition as { id?: string }).id,
    formInputName: (definition) => (definition as { kind?: string }).kind,
    hasFieldType: (name) => hostFieldTypes.includes(name),
    hasFormInput: (name) => hostFormInputs.includes(name),
  };
  return { hooks, fieldTypes, formInputs, layoutParts };
}

function registration(options: Omit<CapabilityRegistrationSpec, 'hooks'>, hooks: CapabilityHostHooks) {
  return createCapabilityRegistration({ ...options, hooks });
}

const renderer = () => null;

describe('createCapabilityRegistration: nodes', () => {
  it('registers declared nodes, refuses undeclared ones, reports declared but missing, and lets the host keep its kinds', () => {
    const hostStack = () => 'host';
    registerSchemaNode('stack', hostStack);
    const { hooks } = recordingHooks();
    const { context, finish } = registration({ id: 'lib-a', declared: { nodes: ['x', 'y', 'stack'] } }, hooks);

    context.schema.registerNode('x', renderer);
    context.schema.registerNode('x', () => 'again'); // already registered by this capability: skipped
    context.schema.registerNode('z', renderer);
    context.schema.registerNode('stack', renderer);

    const report = finish();
    expect(report.registered.nodes).toEqual(['x']);
    expect(getSchemaNode('x')).toBe(renderer);
    expect(getSchemaNodeOwner('x')).toBe('lib-a');
    expect(getSchemaNode('z')).toBeUndefined();
    expect(getSchemaNode('stack')).toBe(hostStack);
    expect(report.errors).toEqual([
      'capability "lib-a" registrou nó "z" que NÃO está em provides.nodes da entrada de registry — provides é declaração vinculante (o gate de vocabulário do boot lê o registry, não o runtime).',
      'capability "lib-a" declarou nó "y" em provides.nodes e NÃO o registrou — toda tela que usar esse vocabulário fica sem renderer.',
    ]);
    expect(report.warnings).toEqual([
      'nó "stack" já existe no host (core do motor ou peça do shell) e a capability "lib-a" não declarou override: true — a versão do host prevalece.',
    ]);
  });

  it('replaces a host kind with override and refuses a kind owned by another capability', () => {
    registerSchemaNode('card', () => 'host');
    const { hooks } = recordingHooks();
    const first = registration({ id: 'lib-b', declared: { nodes: ['card', 'chart'] }, override: true }, hooks);
    first.context.schema.registerNode('card', renderer);
    first.context.schema.registerNode('chart', renderer);
    expect(first.finish().warnings).toEqual(['capability "lib-b" substituiu o nó "card" do host (override: true na entrada de registry).']);
    expect(getSchemaNodeOwner('card')).toBe('lib-b');

    const second = registration({ id: 'lib-c', declared: { nodes: ['chart'] } }, hooks);
    const other = () => 'other';
    second.context.schema.registerNode('chart', other);
    const report = second.finish();
    expect(getSchemaNode('chart')).toBe(renderer);
    expect(report.registered.nodes).toEqual([]);
    expect(report.errors).toEqual([
      'nó "chart" é declarado por DUAS capabilities ("lib-b" e "lib-c") — colisão de vocabulário é erro de configuração do registry; a segunda foi recusada.',
    ]);
  });
});

describe('createCapabilityRegistration: field types, form inputs and layout parts', () => {
  it('refuses the second capability claiming a field type without handing its definition over', () => {
    const { hooks, fieldTypes } = recordingHooks();
    const first = registration({ id: 'forms-1', declared: { fieldTypes: ['money'] } }, hooks);
    first.context.fields.registerFieldType({ id: 'money', from: 1 });
    expect(first.finish()).toEqual({
      id: 'forms-1',
      registered: { nodes: [], fieldTypes: ['money'], formInputs: [], layoutParts: [], services: [] },
      errors: [],
      warnings: [],
    });

    const second = registration({ id: 'forms-2', declared: { fieldTypes: ['money'] } }, hooks);
    second.context.fields.registerFieldType({ id: 'money', from: 2 });
    expect(second.finish().errors).toEqual([
      'field-type "money" é declarado por DUAS capabilities ("forms-1" e "forms-2") — colisão de vocabulário é erro de configuração do registry; a segunda foi recusada.',
    ]);
    expect(fieldTypes).toEqual([{ id: 'money', from: 1 }]);
  });

  it('lets the host keep its form input unless the entry overrides it', () => {
    const kept = recordingHooks([], ['text']);
    const keep = registration({ id: 'inputs-keep', declared: { formInputs: ['text'] } }, kept.hooks);
    keep.context.forms.registerFormInput({ kind: 'text' });
    expect(keep.finish()).toMatchObject({
      errors: [],
      warnings: ['form-input "text" já existe no host (peça do binário) e a capability "inputs-keep" não declarou override: true — a versão do host prevalece.'],
    });
    expect(kept.formInputs).toEqual([]);

    const replaced = recordingHooks([], ['textarea']);
    const replace = registration({ id: 'inputs-override', declared: { formInputs: ['textarea'] }, override: true }, replaced.hooks);
    replace.context.forms.registerFormInput({ kind: 'textarea' });
    expect(replace.finish().warnings).toEqual([
      'capability "inputs-override" substituiu o form-input "textarea" do host (override: true na entrada de registry).',
    ]);
    expect(replaced.formInputs).toEqual([{ kind: 'textarea' }]);
  });

  it.each([
    ['a host without an identity hook', { fieldTypeName: undefined }, { id: 'date' }, 'capability "ids" registrou um field-type, mas este host não declarou como ler a identidade de uma definição de field-type (hooks.fieldTypeName).'],
    ['a definition without id', {}, { label: 'no id' }, 'capability "ids" registrou um field-type sem identidade (o "id" da definição está ausente).'],
  ])('reports %s', (_case, hookChanges, definition, message) => {
    const { hooks, fieldTypes } = recordingHooks();
    const { context, finish } = registration({ id: 'ids', declared: { fieldTypes: [] } }, { ...hooks, ...hookChanges });
    context.fields.registerFieldType(definition);
    expect(finish().errors).toEqual([message]);
    expect(fieldTypes).toEqual([]);
  });

  it('hands every variant of an owned layout part over and refuses another capability’s part', () => {
    const { hooks, layoutParts } = recordingHooks();
    const owner = registration({ id: 'banners', declared: { layoutParts: ['promo-banner'], services: ['promo-api'] } }, hooks);
    owner.context.slots.register('promo-banner', 'default', renderer);
    owner.context.slots.register('promo-banner', 'compact', renderer);
    expect(owner.finish().registered).toMatchObject({ layoutParts: ['promo-banner'], services: ['promo-api'] });

    const intruder = registration({ id: 'other-banners', declared: { layoutParts: ['promo-banner'] } }, hooks);
    intruder.context.slots.register('promo-banner', 'wide', renderer);
    expect(intruder.finish().errors).toEqual([
      'layout part "promo-banner" é declarado por DUAS capabilities ("banners" e "other-banners") — colisão de vocabulário é erro de configuração do registry; a segunda foi recusada.',
    ]);
    expect(layoutParts).toEqual([
      ['promo-banner', 'default'],
      ['promo-banner', 'compact'],
    ]);
  });

  it('lets a throwing host hook propagate out of register', () => {
    const { hooks } = recordingHooks();
    const failing = { ...hooks, registerFieldType: () => { throw new Error('already there'); } };
    const { context } = registration({ id: 'throws', declared: { fieldTypes: ['cpf'] } }, failing);
    expect(() => context.fields.registerFieldType({ id: 'cpf' })).toThrow('already there');
  });
});
