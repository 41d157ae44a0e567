import { afterEach, describe, expect, it } from 'vitest';
import { HOST_CHANNEL_MISSING, hasHostChannel, invoke, listen, type DeskhostGlobal, type HostEvent } from './hostChannel';

afterEach(() => {
  delete globalThis.__DESKHOST__;
});

/** A page bridge that records calls and answers them from `answer`, or delivers events. */
function pageBridge(answer: (command: string, args?: Record<string, unknown>) => unknown) {
  const sent: Array<[string, Record<string, unknown> | undefined]> = [];
  const handlers = new Map<string, (event: HostEvent) => void>();
  const bridge: DeskhostGlobal = {
    invoke: (command, args) => {
      sent.push([command, args]);
      try {
        return Promise.resolve(answer(command, args));
      } catch (error) {
        return Promise.reject(error);
      }
    },
    listen: async (event, handler) => {
      handlers.set(event, handler);
      return async () => void handlers.delete(event);
    },
    emit: async () => null,
  };
  globalThis.__DESKHOST__ = bridge;
  const deliver = (event: string, payload: unknown) => handlers.get(event)?.({ event, id: 1, payload });
  return { sent, deliver };
}

describe('host channel', () => {
  it.each([
    ['no page bridge', undefined],
    ['a page bridge without invoke', {}],
  ])('rejects with an Error with %s', async (_case, bridge) => {
    if (bridge) globalThis.__DESKHOST__ = bridge as DeskhostGlobal;
    expect(hasHostChannel()).toBe(false);
    await expect(invoke('host_name')).rejects.toThrow(new Error(HOST_CHANNEL_MISSING));
    await expect(listen('deep-link://new-url', () => undefined)).rejects.toThrow(new Error(HOST_CHANNEL_MISSING));
  });

  it('answers the host value and passes a rejection through unchanged', async () => {
    pageBridge((command) => {
      if (command === 'host_name') return 'caixa-01';
      throw 'não foi possível ler /opt/pdv/distribution.json: No such file or directory (os error 2)';
    });
    expect(hasHostChannel()).toBe(true);
    await expect(invoke('host_name')).resolves.toBe('caixa-01');
    await expect(invoke('read_distribution')).rejects.toBe(
      'não foi possível ler /opt/pdv/distribution.json: No such file or directory (os error 2)',
    );
  });

  it('hands each call to the page bridge inside the call, so the host sees calling order', () => {
    const { sent } = pageBridge(() => null);
    void invoke('webview_log', { level: 'log', message: 'um' });
    void invoke('webview_log', { level: 'warn', message: 'dois' });
    expect(sent).toEqual([
      ['webview_log', { level: 'log', message: 'um' }],
      ['webview_log', { level: 'warn', message: 'dois' }],
    ]);
  });

  it('delivers host events until the listener stops', async () => {
    const { deliver } = pageBridge(() => null);
    const seen: unknown[] = [];
    const stop = await listen<string[]>('deep-link://new-url', (event) => seen.push(event.payload));
    deliver('deep-link://new-url', ['brisko://pair?qr=1']);
    await stop();
    deliver('deep-link://new-url', ['brisko://pair?qr=2']);
    expect(seen).toEqual([['brisko://pair?qr=1']]);
  });
});
