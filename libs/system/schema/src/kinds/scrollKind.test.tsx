import { act, fireEvent, render } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import './registerCoreSchemaNodes';
import { registerRefetch, unregisterRefetch } from '../refetch/refetchRegistry';
import { renderSchemaNodes } from '../render/renderSchemaNodes';
import { testContext } from '../tests/renderDocument';

afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe('scroll pull-to-refresh', () => {
  it('refetches the named data source and shows the spinner a fixed time, restarted by a new pull', () => {
    vi.useFakeTimers();
    const refetch = vi.fn();
    registerRefetch('produtos', refetch);
    const node = { type: 'scroll', pullToRefresh: { refetch: 'produtos' }, children: [{ type: 'text', value: 'x' }] };
    const { container, unmount } = render(<>{renderSchemaNodes([node], testContext(), 's')}</>);
    const scroll = container.firstElementChild as HTMLElement;

    fireEvent.doubleClick(scroll);
    expect(refetch).toHaveBeenCalledTimes(1);
    expect(scroll.getAttribute('data-refreshing')).toBe('true');
    act(() => vi.advanceTimersByTime(400));
    fireEvent.doubleClick(scroll);
    act(() => vi.advanceTimersByTime(599));
    expect(scroll.getAttribute('data-refreshing')).toBe('true');
    act(() => vi.advanceTimersByTime(1));
    expect(scroll.getAttribute('data-refreshing')).toBe('false');
    expect(refetch).toHaveBeenCalledTimes(2);

    fireEvent.doubleClick(scroll);
    unmount();
    expect(vi.getTimerCount()).toBe(0);
    unregisterRefetch('produtos', refetch);
  });

  it('refuses a pull-to-refresh that is not a record', () => {
    const errors = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    render(<>{renderSchemaNodes([{ type: 'scroll', pullToRefresh: 'produtos' }], testContext(), 's')}</>);
    expect(errors.mock.calls[0][0]).toBe(
      `[@mfe/schema] nó "scroll" falhou: nó 'scroll' com 'pullToRefresh' inválido ("produtos"). O contrato é { pullToRefresh: { refetch: '<dataSourceId>' } }.`,
    );
  });
});
