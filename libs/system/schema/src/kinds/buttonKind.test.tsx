import { fireEvent, render, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import './registerCoreSchemaNodes';
import type { SchemaContext, SchemaNode } from '../model/schemaTypes';
import { renderSchemaNodes } from '../render/renderSchemaNodes';
import { testContext } from '../tests/renderDocument';

function press(node: SchemaNode, ctx: SchemaContext): HTMLElement {
  const { container } = render(<>{renderSchemaNodes([node], ctx, 'b')}</>);
  const button = container.querySelector('button') as HTMLElement;
  fireEvent.click(button);
  return container;
}

beforeEach(() => void vi.spyOn(console, 'error').mockImplementation(() => undefined));
afterEach(() => vi.restoreAllMocks());

describe('button channels', () => {
  it('a scope action wins over a global one of the same name; a global one gets its params; an unknown name goes to runAction', async () => {
    const scoped = vi.fn();
    const dispatch = vi.fn(async () => undefined);
    const runAction = vi.fn();
    const globalActions = { has: (name: string) => name === 'centralizar' || name === 'abrir', dispatch };
    const bindings = { actions: { centralizar: scoped }, runAction, data: { id: 7 } };
    const ctx = testContext({ bindings, globalActions });
    press({ type: 'button', label: 'a', action: 'centralizar' }, ctx);
    press({ type: 'button', label: 'b', action: 'abrir', params: { id: '$data.id' } }, ctx);
    press({ type: 'button', label: 'c', action: 'desconhecida' }, ctx);
    await waitFor(() => expect(dispatch).toHaveBeenCalledWith('abrir', { id: 7 }));
    expect(scoped).toHaveBeenCalledTimes(1);
    expect(runAction).toHaveBeenCalledWith('desconhecida');
  });

  it('asks before a scope action and does nothing when declined; a failure is an error toast', async () => {
    const scoped = vi.fn(() => {
      throw new Error('GPS desligado');
    });
    const toasts: unknown[] = [];
    const confirm = vi.fn(async (message: string) => message === 'Seguir?');
    const ctx = testContext({ bindings: { actions: { seguir: scoped } }, confirm, pushToast: (toast) => toasts.push(toast) });
    press({ type: 'button', label: 'x', action: 'seguir', confirm: 'Parar?' }, ctx);
    await waitFor(() => expect(confirm).toHaveBeenCalledTimes(1));
    expect(scoped).not.toHaveBeenCalled();
    press({ type: 'button', label: 'y', action: 'seguir', confirm: 'Seguir?' }, ctx);
    await waitFor(() => expect(toasts).toEqual([{ level: 'error', message: 'GPS desligado' }]));
  });

  it('a path goes through the link policy; confirm on a path button is refused', () => {
    const push = vi.fn();
    const ctx = testContext({ navigation: { push, replace: vi.fn(), back: vi.fn() } });
    press({ type: 'button', label: 'x', path: 'javascript:alert(1)' }, ctx);
    press({ type: 'button', label: 'y', path: '/pedidos?id=$item.id' }, { ...ctx, item: { id: 'a&b' } });
    expect(push.mock.calls).toEqual([['/pedidos?id=a%26b']]);
    const { container } = render(<>{renderSchemaNodes([{ type: 'button', label: 'z', path: '/a', confirm: 'Ir?' }], ctx, 'c')}</>);
    expect(container.textContent).toContain("nó 'button': 'confirm' declarado mas 'action' (undefined) não resolve");
  });
});
