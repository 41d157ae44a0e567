import { afterAll, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { FakeDeskhost } from '../../testing/fakeDeskhost';
import { installConsoleBridge } from './installConsoleBridge';

const methods = ['log', 'info', 'warn', 'error'] as const;
const original = Object.fromEntries(methods.map((m) => [m, console[m]])) as Record<(typeof methods)[number], typeof console.log>;
const printed = Object.fromEntries(methods.map((m) => [m, vi.fn()])) as Record<(typeof methods)[number], ReturnType<typeof vi.fn>>;

let host: FakeDeskhost;
let uninstall: () => void;

const logged = () => host.calls.filter((c) => c.command === 'webview_log').map((c) => c.args);

beforeAll(() => {
  // The "developer console" the bridge keeps: plain spies, so the test output stays quiet.
  for (const m of methods) console[m] = printed[m] as unknown as typeof console.log;
  installConsoleBridge();
});

afterAll(() => {
  for (const m of methods) console[m] = original[m];
});

beforeEach(() => {
  uninstall?.();
  host = new FakeDeskhost();
  host.handle('webview_log', () => null);
  uninstall = host.install();
  for (const m of methods) printed[m].mockClear();
});

describe('installConsoleBridge', () => {
  it.each(methods)('console.%s prints first, then sends its level and the joined message', (method) => {
    console[method]('a', { b: 1 });
    expect(printed[method]).toHaveBeenCalledWith('a', { b: 1 });
    expect(logged()).toEqual([{ level: method, message: 'a {"b":1}' }]);
  });

  it('sends one line per call, in calling order', () => {
    console.log('um');
    console.error(new Error('dois'));
    console.info(3, null);
    expect(logged().map((l) => l.level)).toEqual(['log', 'error', 'info']);
    expect(logged()[1].message).toMatch(/^dois\nError: dois/);
    expect(logged()[2].message).toBe('3 null');
  });

  it('sends an uncaught error as "window-error" with its place and stack', () => {
    const error = new Error('fora de qualquer handler');
    window.dispatchEvent(
      new ErrorEvent('error', { message: 'Uncaught Error: fora de qualquer handler', filename: 'app://localhost/chunks/x.js', lineno: 12, colno: 5, error }),
    );
    expect(logged()).toEqual([
      {
        level: 'window-error',
        message: `Uncaught Error: fora de qualquer handler app://localhost/chunks/x.js:12:5 ${error.stack}`,
      },
    ]);
  });

  it('sends an unhandled rejection with its reason', () => {
    const event = Object.assign(new Event('unhandledrejection'), { reason: { motivo: 'rede' } });
    window.dispatchEvent(event);
    expect(logged()).toEqual([{ level: 'unhandledrejection', message: '{"motivo":"rede"}' }]);
  });

  it('never fails the page when the host refuses, throws, or is missing', async () => {
    const refusals: unknown[] = [];
    const onRejection = (reason: unknown) => refusals.push(reason);
    process.on('unhandledRejection', onRejection);
    try {
      host.failing('webview_log', 'the host said no');
      expect(() => console.warn('recusado')).not.toThrow();
      globalThis.__DESKHOST__ = {
        invoke: () => {
          throw new Error('canal quebrado');
        },
        listen: async () => async () => undefined,
        emit: async () => null,
      };
      expect(() => console.log('canal quebrado')).not.toThrow();
      delete globalThis.__DESKHOST__;
      expect(() => console.error('sem host')).not.toThrow();
      await new Promise((r) => setTimeout(r, 20));
      expect(printed.warn).toHaveBeenCalledWith('recusado');
      expect(printed.log).toHaveBeenCalledWith('canal quebrado');
      expect(printed.error).toHaveBeenCalledWith('sem host');
      expect(refusals).toEqual([]);
    } finally {
      process.off('unhandledRejection', onRejection);
    }
  });
});
