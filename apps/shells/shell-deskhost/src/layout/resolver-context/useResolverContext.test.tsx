import { PlatformProvider, RuntimeConfigProvider, ThemeProvider, type IPlatform, type ScreenDefinition } from '@mfe/interface';
import { createCapabilityRegistry } from '@mfe/shell-runtime';
import { act, renderHook, waitFor } from '@testing-library/react';
import type { ReactNode } from 'react';
import { MemoryRouter } from 'react-router-dom';
import { describe, expect, it } from 'vitest';
import { TEST_TOKENS } from '../../testing/layoutTestHarness';
import { matchScreenForUrl } from '../matching/matchScreenForUrl';
import { resolveValue } from '../../resolvers/resolveValue';
import { useResolverContext, type ResolverSlotProps } from './useResolverContext';

const screens: ScreenDefinition[] = [{ id: 'product', path: '/produto/:sku', data: { heading: 'Produto' } }];
const slotProps: ResolverSlotProps = {
  config: { featureProps: { queue: { pending: '$outbox.pending' } } },
  currentTheme: 'brisko-pdv',
  availableThemes: ['brisko-pdv'],
  sublayout: 'caixa',
  availableSublayouts: ['caixa'],
  layoutLocked: true,
  mfeList: [],
  matchedScreen: matchScreenForUrl(screens, '/produto/%C3%A1?aba=estoque'),
};

/** An outbox as the resolver sees it: a snapshot, a ready promise and change notifications. */
function outboxStandIn() {
  let pending = 0;
  let taken = 0;
  const listeners = new Set<() => void>();
  let settle: () => void = () => undefined;
  const ready = new Promise<void>((resolve) => {
    settle = resolve;
  });
  return {
    api: {
      snapshot: () => {
        taken += 1;
        return { pending, pendingIds: [], failed: [], lastSyncAt: null };
      },
      ready: () => ready,
      onChange: (listener: () => void) => {
        listeners.add(listener);
        return () => listeners.delete(listener);
      },
    },
    listeners,
    taken: () => taken,
    setPending(count: number, notify = true) {
      pending = count;
      if (notify) for (const listener of listeners) listener();
    },
    settle: () => settle(),
  };
}

function setup(path = '/produto/%C3%A1', initialProps: ResolverSlotProps = slotProps) {
  const registry = createCapabilityRegistry();
  const wrapper = ({ children }: { children: ReactNode }) => (
    <PlatformProvider platform={{ capability: registry } as unknown as IPlatform}>
      <RuntimeConfigProvider value={{ identity: { operatorId: 'op-7' }, env: { 'shell-origin': 'app://localhost' } }}>
        <ThemeProvider tokens={TEST_TOKENS}>
          <MemoryRouter initialEntries={[path]}>{children}</MemoryRouter>
        </ThemeProvider>
      </RuntimeConfigProvider>
    </PlatformProvider>
  );
  const hook = renderHook((props: ResolverSlotProps) => useResolverContext(props), { wrapper, initialProps });
  return { registry, ...hook };
}

describe('useResolverContext', () => {
  it('fills theme, shell, route, screen, operator and origin', () => {
    const { result } = setup();
    const context = result.current;
    expect(context.theme).toBe(TEST_TOKENS);
    expect(context.shell).toMatchObject({ currentTheme: 'brisko-pdv', sublayout: 'caixa', layoutLocked: true, mfeList: [] });
    expect(context.shell.viewport.width).toBe(window.innerWidth);
    expect(context.route).toEqual({ pathname: '/produto/%C3%A1', segments: ['produto', '%C3%A1'], params: { sku: 'á' }, query: { aba: 'estoque' } });
    expect(context.screen).toEqual({ data: { heading: 'Produto' } });
    expect(context.auth).toEqual({ subjectId: 'op-7' });
    expect(context.app).toEqual({ origin: 'app://localhost' });
    expect(context.outbox).toBeUndefined();
    expect(resolveValue('$screen.data.heading $params.sku', context)).toBe('Produto á');
  });

  it('keeps the same context while nothing it reads changes', () => {
    const { result, rerender } = setup();
    const first = result.current;
    rerender({ ...slotProps });
    expect(result.current).toBe(first);
    rerender({ ...slotProps, currentTheme: 'outro' });
    expect(result.current).not.toBe(first);
    expect(result.current.shell.currentTheme).toBe('outro');
  });

  it('gives empty route maps and screen data without a matched screen', () => {
    const { result, rerender } = setup('/nada');
    rerender({ ...slotProps, matchedScreen: null });
    expect(result.current.route).toEqual({ pathname: '/nada', segments: ['nada'], params: {}, query: {} });
    expect(result.current.screen).toEqual({ data: {} });
  });

  it('follows the outbox snapshot: registered late, once ready, and after changes at most once a frame; stops when unmounted', async () => {
    const { registry, result, unmount } = setup();
    const outbox = outboxStandIn();
    outbox.setPending(1, false);
    act(() => registry.register({ manifest: { id: 'outbox-test', kind: 'outbox', version: '0.1.0', scope: 'forest' }, api: outbox.api }));
    expect(result.current.outbox).toMatchObject({ pending: 1 });
    expect(resolveValue('$outbox.pending', result.current)).toBe(1);

    outbox.setPending(2, false);
    act(() => outbox.settle());
    await waitFor(() => expect(result.current.outbox).toMatchObject({ pending: 2 }));

    // A draining queue: many changes in one frame, one snapshot for all of them.
    const takenBefore = outbox.taken();
    act(() => {
      for (let pending = 3; pending <= 9; pending += 1) outbox.setPending(pending);
    });
    await waitFor(() => expect(result.current.outbox).toMatchObject({ pending: 9 }));
    expect(outbox.taken() - takenBefore).toBe(1);

    act(() => outbox.setPending(10));
    unmount();
    expect(outbox.listeners.size).toBe(0);
  });

  it('leaves a slot that never reads "$outbox" alone while the queue changes, until its configuration reads it', async () => {
    const quiet: ResolverSlotProps = { ...slotProps, config: { featureId: 'vendas', input: { title: '$screen.data.heading' } } };
    const { registry, result, rerender } = setup('/produto/%C3%A1', quiet);
    const outbox = outboxStandIn();
    act(() => registry.register({ manifest: { id: 'outbox-test', kind: 'outbox', version: '0.1.0', scope: 'forest' }, api: outbox.api }));
    const first = result.current;
    act(() => outbox.setPending(3));
    await new Promise((resolve) => requestAnimationFrame(resolve));
    expect(outbox.listeners.size).toBe(0);
    expect(result.current).toBe(first);
    expect(result.current.outbox).toBeUndefined();

    rerender({ ...quiet, config: { ...quiet.config, badge: 'Na fila: $outbox.pending' } });
    expect(outbox.listeners.size).toBe(1);
    expect(resolveValue('Na fila: $outbox.pending', result.current)).toBe('Na fila: 3');
  });
});
