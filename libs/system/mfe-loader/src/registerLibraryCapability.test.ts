import { getFieldType, getFormInput } from '@mfe/functional-form';
import type { MfeEntry } from '@mfe/mfe-registry';
import type { CapabilityRegisterContext } from '@mfe/schema';
import { describe, expect, it, vi } from 'vitest';
import { registerLibraryCapability } from './registerLibraryCapability';

function libraryEntry(overrides: Partial<MfeEntry>): MfeEntry {
  return { id: 'lib', label: 'Lib', kind: 'library', remoteName: 'lib', remoteUrl: 'https://cdn.example.com/lib.js', modulePath: './capability', version: '1.0.0', ...overrides };
}

const Banner = () => null;

describe('registerLibraryCapability', () => {
  it('registers a library without provides once through the slot registration', () => {
    const registerSlot = vi.fn();
    const register = vi.fn((ctx: CapabilityRegisterContext) => ctx.slots.register('promo', 'default', Banner));
    const entry = libraryEntry({ id: 'once' });
    const first = registerLibraryCapability({ entry, module: { capability: { register } }, registerSlot });
    const second = registerLibraryCapability({ entry, module: { capability: { register } }, registerSlot });
    expect(first).toEqual({ report: null, refused: [] });
    expect(second).toBe(first);
    expect(register).toHaveBeenCalledTimes(1);
    expect(registerSlot).toHaveBeenCalledWith('promo', 'default', Banner);
  });

  it('writes declared vocabulary into the shell registries and reports it', () => {
    const layoutParts: string[] = [];
    const entry = libraryEntry({ id: 'forms', provides: { fieldTypes: ['cep'], formInputs: ['cep-input'], layoutParts: ['cep-help'], nodes: ['cep-card'] } });
    const module = {
      manifest: { id: 'forms', version: '1.0.0' },
      register(ctx: CapabilityRegisterContext) {
        ctx.fields.registerFieldType({ id: 'cep', validate: () => null, formatForDisplay: String, defaultValue: () => '' });
        ctx.forms.registerFormInput({ kind: 'cep-input', render: () => null });
        ctx.slots.register('cep-help', 'default', Banner);
      },
    };
    const outcome = registerLibraryCapability({ entry, module, registerSlot: (component) => layoutParts.push(component) });
    expect(outcome.refused).toEqual([]);
    expect(outcome.report).toEqual({
      id: 'forms',
      registered: { nodes: [], fieldTypes: ['cep'], formInputs: ['cep-input'], layoutParts: ['cep-help'], services: [] },
      errors: ['capability "forms" declarou nó "cep-card" em provides.nodes e NÃO o registrou — toda tela que usar esse vocabulário fica sem renderer.'],
      warnings: [],
    });
    expect(getFieldType('cep').id).toBe('cep');
    expect(getFormInput('cep-input').kind).toBe('cep-input');
    expect(layoutParts).toEqual(['cep-help']);
  });

  it.each<[string, Partial<MfeEntry>, unknown, string[]]>([
    [
      'a newer schema requirement',
      { id: 'needs-schema', requiresShared: { '@mfe/schema': '>=1.3.0' } },
      { register: () => undefined },
      ['capability "needs-schema" exige @mfe/schema >=1.3.0 e este host provê 1.2.0 — não carregada. Atualize o binário ou publique a capability compatível com ele.'],
    ],
    [
      'a manifest of another version',
      { id: 'drift', version: '2.0.0' },
      { manifest: { id: 'drift', version: '2.0.1' }, register: () => undefined },
      ['manifest.version "2.0.1" diverge de version "2.0.0" da entrada de registry — o artefato publicado não é o que o registry declara (pin de cache e integrity ficam sobre a versão errada).'],
    ],
    ['a module without register', { id: 'no-register' }, { manifest: { id: 'no-register' } }, []],
  ])('does not register %s, and tries again next time', (_case, overrides, module, refused) => {
    const registerSlot = vi.fn();
    const entry = libraryEntry(overrides);
    expect(registerLibraryCapability({ entry, module, registerSlot })).toEqual({ report: null, refused });
    expect(registerLibraryCapability({ entry, module, registerSlot })).toEqual({ report: null, refused });
    expect(registerSlot).not.toHaveBeenCalled();
  });
});
