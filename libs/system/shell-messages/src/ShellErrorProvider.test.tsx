import { act, render, renderHook, screen } from '@testing-library/react';
import { StrictMode, useEffect, type ReactNode } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { ShellErrorProvider } from './ShellErrorProvider';
import type { ShellToastInput } from './types';
import { useShellErrors } from './useShellErrors';

const wrapper = ({ children }: { children?: ReactNode }) => <ShellErrorProvider>{children}</ShellErrorProvider>;

afterEach(() => {
  vi.restoreAllMocks();
});

describe('ShellErrorProvider', () => {
  describe('fatal state', () => {
    it.each([
      ['clearing by another key leaves it', (v: ReturnType<typeof useShellErrors>) => v.clearFatalIfKey('services'), true],
      ['clearing by its key removes it', (v: ReturnType<typeof useShellErrors>) => v.clearFatalIfKey('registry'), false],
      ['clearFatal removes it whatever its key', (v: ReturnType<typeof useShellErrors>) => v.clearFatal(), false],
      ['setFatal(null) removes it', (v: ReturnType<typeof useShellErrors>) => v.setFatal(null), false],
    ])('raised with key "registry": %s', (_case, clear, remains) => {
      const { result } = renderHook(useShellErrors, { wrapper });
      act(() => result.current.setFatal({ key: 'registry', title: 'Registry indisponível', message: 'offline' }));
      act(() => clear(result.current));
      expect(result.current.fatal !== null).toBe(remains);
    });

    it('clearing by key does nothing to a fatal error raised without a key', () => {
      const { result } = renderHook(useShellErrors, { wrapper });
      act(() => result.current.setFatal({ title: 't', message: 'm' }));
      act(() => result.current.clearFatalIfKey('registry'));
      expect(result.current.fatal).toEqual({ title: 't', message: 'm' });
    });

    it('a new fatal error replaces the previous one and keeps its texts renderable', () => {
      const { result } = renderHook(useShellErrors, { wrapper });
      act(() => result.current.setFatal({ key: 'services', title: 'first', message: 'm' }));
      act(() => result.current.setFatal({ title: 'second', message: new Error('boot failed') as never, hint: 'a\nb' }));
      expect(result.current.fatal).toEqual({ title: 'second', message: 'boot failed', hint: 'a\nb' });
    });
  });

  describe('toasts', () => {
    beforeEach(() => {
      vi.useFakeTimers();
    });
    afterEach(() => {
      vi.useRealTimers();
    });

    it.each<[string, ShellToastInput, number]>([
      ['error', { level: 'error', message: 'm' }, 8_000],
      ['warning', { level: 'warning', message: 'm' }, 6_000],
      ['info', { level: 'info', message: 'm' }, 4_000],
      ['success', { level: 'success', message: 'm' }, 4_000],
      ['an unknown level', { level: 'debug', message: 'm' }, 4_000],
      ['its own duration', { level: 'error', message: 'm', durationMs: 1_500 }, 1_500],
      ['a zero duration (level default)', { level: 'warning', message: 'm', durationMs: 0 }, 6_000],
      ['a negative duration (level default)', { level: 'warning', message: 'm', durationMs: -5 }, 6_000],
      ['a non-finite duration (level default)', { level: 'info', message: 'm', durationMs: Number.NaN }, 4_000],
    ])('%s lives exactly its lifetime', (_case, input, lifetime) => {
      const { result } = renderHook(useShellErrors, { wrapper });
      act(() => {
        result.current.pushToast(input);
      });
      act(() => vi.advanceTimersByTime(lifetime - 1));
      expect(result.current.toasts).toHaveLength(1);
      act(() => vi.advanceTimersByTime(1));
      expect(result.current.toasts).toEqual([]);
    });

    it('keeps arrival order, and closing one early stops only its timer', () => {
      const { result } = renderHook(useShellErrors, { wrapper });
      let first = '';
      act(() => {
        first = result.current.pushToast({ level: 'warning', title: 'A', message: 'first' });
        result.current.pushToast({ level: 'info', message: 'second' });
      });
      expect(result.current.toasts.map((toast) => toast.message)).toEqual(['first', 'second']);
      expect(result.current.toasts[0]).toEqual({ id: first, level: 'warning', title: 'A', message: 'first' });

      act(() => result.current.dismissToast(first));
      expect(vi.getTimerCount()).toBe(1);
      expect(result.current.toasts.map((toast) => toast.message)).toEqual(['second']);
      act(() => result.current.dismissToast('unknown-id'));
      expect(result.current.toasts).toHaveLength(1);
    });

    it('renders any message as text', () => {
      const { result } = renderHook(useShellErrors, { wrapper });
      act(() => {
        result.current.pushToast({ level: 'error', message: { code: 7 } as never, title: 42 as never });
      });
      expect(result.current.toasts[0]).toMatchObject({ message: '{"code":7}', title: '42' });
    });

    it('gives every toast its own id', () => {
      const { result } = renderHook(useShellErrors, { wrapper });
      act(() => {
        for (let i = 0; i < 20; i += 1) result.current.pushToast({ level: 'info', message: `${i}` });
      });
      expect(new Set(result.current.toasts.map((toast) => toast.id)).size).toBe(20);
    });

    it('stops its timers when unmounted', () => {
      const { result, unmount } = renderHook(useShellErrors, { wrapper });
      act(() => {
        result.current.pushToast({ level: 'error', message: 'm' });
      });
      unmount();
      expect(vi.getTimerCount()).toBe(0);
    });

    it('expires a toast pushed while mounting under strict mode', () => {
      function PushOnMount() {
        const { pushToast, toasts } = useShellErrors();
        useEffect(() => {
          pushToast({ level: 'info', message: 'mounted' });
        }, [pushToast]);
        return <span data-testid="count">{toasts.length}</span>;
      }
      render(
        <StrictMode>
          <ShellErrorProvider>
            <PushOnMount />
          </ShellErrorProvider>
        </StrictMode>,
      );
      expect(Number(screen.getByTestId('count').textContent)).toBeGreaterThan(0);
      act(() => vi.advanceTimersByTime(4_000));
      expect(screen.getByTestId('count').textContent).toBe('0');
    });
  });
});

describe('useShellErrors', () => {
  it('throws outside a provider where there is a window', () => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    expect(() => renderHook(useShellErrors)).toThrow(new Error('useShellErrors must be used within ShellErrorProvider'));
  });
});
