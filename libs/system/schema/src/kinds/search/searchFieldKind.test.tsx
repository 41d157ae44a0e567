import { act, fireEvent, render } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import '../registerCoreSchemaNodes';
import type { SchemaContext, SchemaLocation, SchemaNode } from '../../model/schemaTypes';
import { renderSchemaNodes } from '../../render/renderSchemaNodes';
import { testContext } from '../../tests/renderDocument';

const at = (query: Record<string, string>): SchemaLocation => ({ pathname: '/produtos', query, params: {}, hash: '' });

beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

function mount(node: SchemaNode, ctx: SchemaContext) {
  const view = render(<>{renderSchemaNodes([node], ctx, 's')}</>);
  const input = () => view.container.querySelector('input') as HTMLInputElement;
  return { ...view, input, redraw: (next: SchemaContext) => view.rerender(<>{renderSchemaNodes([node], next, 's')}</>) };
}

describe('search-field', () => {
  const node: SchemaNode = { type: 'search-field', param: 'q', debounceMs: 300 };

  it('writes the term after a pause in typing, only once, and a blank term removes it', () => {
    const push = vi.fn();
    const ctx = testContext({ location: at({ q: 'chá', pagina: '2' }), navigation: { push, replace: vi.fn(), back: vi.fn() } });
    const { input } = mount(node, ctx);
    expect(input().value).toBe('chá');

    fireEvent.change(input(), { target: { value: 'ca' } });
    act(() => vi.advanceTimersByTime(299));
    fireEvent.change(input(), { target: { value: 'café' } });
    act(() => vi.advanceTimersByTime(299));
    expect(push).not.toHaveBeenCalled();
    act(() => vi.advanceTimersByTime(1));
    expect(push.mock.calls).toEqual([['/produtos?q=caf%C3%A9&pagina=2']]);

    fireEvent.change(input(), { target: { value: '  ' } });
    act(() => vi.advanceTimersByTime(300));
    expect(push).toHaveBeenLastCalledWith('/produtos?pagina=2');
    expect(input().value).toBe('  ');
  });

  it('follows the URL when the value changes from outside, but not its own trimmed echo', () => {
    const push = vi.fn();
    const navigation = { push, replace: vi.fn(), back: vi.fn() };
    const view = mount(node, testContext({ location: at({}), navigation }));
    fireEvent.change(view.input(), { target: { value: 'pão ' } });
    act(() => vi.advanceTimersByTime(300));
    view.redraw(testContext({ location: at({ q: 'pão' }), navigation }));
    expect(view.input().value).toBe('pão ');
    view.redraw(testContext({ location: at({ q: 'leite' }), navigation }));
    expect(view.input().value).toBe('leite');
  });

  it('a pending search is dropped when the field goes away', () => {
    const push = vi.fn();
    const view = mount(node, testContext({ location: at({}), navigation: { push, replace: vi.fn(), back: vi.fn() } }));
    fireEvent.change(view.input(), { target: { value: 'café' } });
    view.unmount();
    act(() => vi.advanceTimersByTime(1000));
    expect(push).not.toHaveBeenCalled();
  });
});
