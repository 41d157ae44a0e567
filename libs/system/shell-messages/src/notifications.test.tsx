import { act, render, renderHook, screen } from '@testing-library/react';
import type { ReactNode } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { NotificationEventSource, NotificationStreamOpener } from './notificationStream';
import { ShellErrorProvider } from './ShellErrorProvider';
import { ShellThemedMessageStack } from './ShellThemedMessageStack';
import { ASYNC_FAILURE_MESSAGE, useAsyncWithNotification } from './useAsyncWithNotification';
import { useNotificationStream, type NotificationStreamOptions } from './useNotificationStream';
import { useShellErrors } from './useShellErrors';
import { useShellNotification } from './useShellNotification';

const wrapper = ({ children }: { children?: ReactNode }) => <ShellErrorProvider>{children}</ShellErrorProvider>;

afterEach(() => {
  vi.restoreAllMocks();
});

describe('useShellNotification', () => {
  it('turns each notice into one toast of its level', () => {
    const { result } = renderHook(() => [useShellNotification(), useShellErrors()] as const, { wrapper });
    act(() => {
      const [notify] = result.current;
      notify.success('salvo', 'Pedidos');
      notify.info('i');
      notify.warning('w');
      notify.error('e', 'Falha');
      notify.notify('info', 'n');
    });
    expect(result.current[1].toasts.map(({ level, title, message }) => ({ level, title, message }))).toEqual([
      { level: 'success', title: 'Pedidos', message: 'salvo' },
      { level: 'info', title: undefined, message: 'i' },
      { level: 'warning', title: undefined, message: 'w' },
      { level: 'error', title: 'Falha', message: 'e' },
      { level: 'info', title: undefined, message: 'n' },
    ]);
    act(() => result.current[0].fatal({ title: 't', message: 'm' }));
    expect(result.current[1].fatal).toEqual({ title: 't', message: 'm' });
    act(() => result.current[0].clearFatal());
    expect(result.current[1].fatal).toBeNull();
  });
});

describe('useAsyncWithNotification', () => {
  function setup(options?: Parameters<typeof useAsyncWithNotification>[0]) {
    return renderHook(() => [useAsyncWithNotification(options), useShellErrors()] as const, { wrapper });
  }

  it('returns the result and shows the success message when one is given', async () => {
    const { result } = setup({ successMessage: 'Pedido enviado', successTitle: 'Pedidos' });
    let value: unknown;
    await act(async () => {
      value = await result.current[0](async () => 42);
    });
    expect(value).toBe(42);
    expect(result.current[1].toasts).toMatchObject([{ level: 'success', title: 'Pedidos', message: 'Pedido enviado' }]);
  });

  it('shows nothing on success without a success message', async () => {
    const { result } = setup();
    await act(async () => {
      await result.current[0](() => 'sync value');
    });
    expect(result.current[1].toasts).toEqual([]);
  });

  it.each([
    ['rejects', () => Promise.reject(new Error('HTTP 500 (POST /orders)'))],
    ['throws synchronously', () => {
      throw new Error('HTTP 500 (POST /orders)');
    }],
  ])('logs, shows the fixed text and rethrows when the operation %s', async (_case, operation) => {
    const log = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const { result } = setup({ successMessage: 'never', errorTitle: 'Pedidos' });
    let thrown: unknown;
    await act(async () => {
      thrown = await result.current[0](operation).catch((error: unknown) => error);
    });
    expect(thrown).toEqual(new Error('HTTP 500 (POST /orders)'));
    expect(log).toHaveBeenCalledWith('[useAsyncWithNotification]', thrown);
    expect(result.current[1].toasts).toMatchObject([{ level: 'error', title: 'Pedidos', message: ASYNC_FAILURE_MESSAGE }]);
    expect(ASYNC_FAILURE_MESSAGE).toBe('Falha ao executar a operação. Tente novamente.');
  });
});

/** A server-sent-events source the test drives by hand, through the hook's injectable opener. */
class ScriptedSource implements NotificationEventSource {
  closed = false;
  private listeners: ((event: { data: unknown }) => void)[] = [];
  constructor(readonly url: string) {}
  addEventListener(_type: 'notification', listener: (event: { data: unknown }) => void) {
    this.listeners.push(listener);
  }
  close() {
    this.closed = true;
  }
  emit(data: unknown) {
    act(() => this.listeners.forEach((listener) => listener({ data })));
  }
}

function scriptedOpener() {
  const opened: ScriptedSource[] = [];
  const open: NotificationStreamOpener = (url) => {
    const source = new ScriptedSource(url);
    opened.push(source);
    return source;
  };
  return { open, opened };
}

function StreamHost(props: NotificationStreamOptions) {
  useNotificationStream(props);
  return <ShellThemedMessageStack />;
}

function renderStream(props: NotificationStreamOptions) {
  const view = render(
    <ShellErrorProvider>
      <StreamHost {...props} />
    </ShellErrorProvider>,
  );
  const rerender = (next: NotificationStreamOptions) =>
    view.rerender(
      <ShellErrorProvider>
        <StreamHost {...next} />
      </ShellErrorProvider>,
    );
  return { ...view, rerender };
}

describe('useNotificationStream', () => {
  it.each([
    ['https://edge.example/notifications', 'a b&c', 'https://edge.example/notifications?token=a%20b%26c'],
    ['https://edge.example/notifications?channel=pdv', 'tok', 'https://edge.example/notifications?channel=pdv&token=tok'],
  ])('opens %s with the token as a query parameter', (url, token, expected) => {
    const { open, opened } = scriptedOpener();
    renderStream({ url, token, openStream: open });
    expect(opened.map((source) => source.url)).toEqual([expected]);
  });

  it.each<[string, Partial<NotificationStreamOptions>]>([
    ['without a token', { token: '' }],
    ['when disabled', { token: 'tok', enabled: false }],
    ['when enabled without a token', { token: null, enabled: true }],
  ])('stays closed %s', (_case, props) => {
    const { open, opened } = scriptedOpener();
    renderStream({ url: 'https://edge.example/n', token: 'tok', openStream: open, ...props });
    expect(opened).toEqual([]);
  });

  it('turns valid notifications into toasts and drops the rest with a log', () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    const { open, opened } = scriptedOpener();
    renderStream({ url: 'https://edge.example/n', token: 'tok', openStream: open });
    const [source] = opened;

    source.emit('{"message":"Pedido 12 pronto","level":"success","title":"Cozinha"}');
    source.emit('{not json');
    source.emit('{"message":"debug noise","level":"debug"}');
    source.emit('{"level":"info"}');
    source.emit('null');

    expect(screen.getByTestId('shell-toast-success').textContent).toContain('Pedido 12 pronto');
    expect(screen.getByTestId('shell-toast-title').textContent).toBe('Cozinha');
    expect(screen.getAllByTestId(/^shell-toast-(?!title|body|stack)/)).toHaveLength(1);
    expect(warn.mock.calls.map((call) => call[0])).toEqual([
      '[notification-stream] payload inválido (JSON):',
      '[notification-stream] payload descartado (level/message fora do contrato):',
      '[notification-stream] payload descartado (level/message fora do contrato):',
      '[notification-stream] payload descartado (level/message fora do contrato):',
    ]);
    expect(warn.mock.calls[0][1]).toBeInstanceOf(SyntaxError);
    expect(warn.mock.calls[1][1]).toBe('{"message":"debug noise","level":"debug"}');
  });

  it('hands valid notifications to onMessage instead of toasting them', () => {
    const { open, opened } = scriptedOpener();
    const onMessage = vi.fn();
    renderStream({ url: 'https://edge.example/n', token: 'tok', openStream: open, onMessage });
    opened[0].emit('{"message":"m","level":"info"}');
    expect(onMessage).toHaveBeenCalledExactlyOnceWith({ message: 'm', level: 'info' }, expect.objectContaining({ notify: expect.any(Function) }));
    expect(screen.queryByTestId('shell-toast-info')).toBeNull();
  });

  it('reopens when the token changes, not when the handler does, and closes on unmount', () => {
    const { open, opened } = scriptedOpener();
    const base = { url: 'https://edge.example/n', openStream: open };
    const view = renderStream({ ...base, token: 'one', onMessage: () => undefined });
    view.rerender({ ...base, token: 'one', onMessage: () => undefined });
    expect(opened).toHaveLength(1);

    view.rerender({ ...base, token: 'two' });
    expect(opened.map((source) => [source.url.split('=')[1], source.closed])).toEqual([
      ['one', true],
      ['two', false],
    ]);
    view.unmount();
    expect(opened[1].closed).toBe(true);
  });

  it('logs and stays closed where there is no SSE transport', () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    expect(typeof (globalThis as { EventSource?: unknown }).EventSource).toBe('undefined');
    renderStream({ url: 'https://edge.example/n', token: 'tok' });
    expect(warn).toHaveBeenCalledExactlyOnceWith(
      '[notification-stream] transporte SSE indisponível nesta plataforma; stream não iniciado',
    );
  });

  it('logs an opener failure instead of breaking the screen', () => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    renderStream({
      url: 'https://edge.example/n',
      token: 'tok',
      openStream: () => {
        throw new SyntaxError('bad URL');
      },
    });
    expect(error).toHaveBeenCalledWith('[notification-stream] falha ao abrir o stream:', expect.any(SyntaxError));
  });
});
