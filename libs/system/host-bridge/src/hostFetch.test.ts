import { afterEach, describe, expect, it, vi } from 'vitest';
import { createHostFetch } from './hostFetch';
import { HOST_BRIDGE_MISSING, hostInvoke } from './hostInvoke';

interface Call {
  command: string;
  args: Record<string, unknown>;
}

interface ScriptedResponse {
  status?: number;
  statusText?: string;
  headers?: [string, string][];
  url?: string;
  /** Body pieces in order; `endless` keeps answering reads with "more" forever. */
  chunks?: string[];
  endless?: boolean;
  /** Rejects fetch_send with this value. */
  failSend?: unknown;
  /** Rejects the read after the given pieces with this value. */
  failRead?: unknown;
  /** fetch_send waits until released or cancelled. */
  holdHead?: boolean;
}

/** What the fake records for one GET of a body address. */
const BODY_READ = 'GET bodyUrl';

/**
 * An in-memory stand-in for the host's HTTP service, answering the operations the way the host
 * does: ids for requests, heads with a body address, body pieces as bytes at that address (the
 * last marked "X-Http-Body-Done: 1", a failure as a 502 carrying the host's message), refusals
 * after a cancel.
 */
class FakeHttpService {
  readonly calls: Call[] = [];
  refuseFetch: unknown = undefined;
  private nextId = 1;
  private readonly open = new Map<
    number,
    { script: ScriptedResponse; config: Record<string, unknown>; read: number; waiters: ((cancelled: boolean) => void)[] }
  >();

  constructor(private readonly script: (config: Record<string, unknown>) => ScriptedResponse) {}

  readonly invoke = async (command: string, args: Record<string, unknown> = {}): Promise<unknown> => {
    this.calls.push({ command, args });
    const rid = args.rid as number;
    const entry = this.open.get(rid);
    switch (command) {
      case 'plugin:http|fetch': {
        if (this.refuseFetch !== undefined) throw this.refuseFetch;
        const config = args.clientConfig as Record<string, unknown>;
        const id = this.nextId++;
        this.open.set(id, { script: this.script(config), config, read: 0, waiters: [] });
        return id;
      }
      case 'plugin:http|fetch_send': {
        if (!entry) throw `http: unknown request id ${rid}`;
        if (entry.script.holdHead) {
          const cancelled = await new Promise<boolean>((done) => entry.waiters.push(done));
          if (cancelled) throw 'http: the request was cancelled';
        }
        if (entry.script.failSend !== undefined) throw entry.script.failSend;
        const { status = 200, statusText = 'OK', headers = [], url = entry.config.url } = entry.script;
        return { status, statusText, headers, url, rid, bodyUrl: `ipc://localhost/http-body/${rid}/token${rid}` };
      }
      case 'plugin:http|fetch_cancel':
      case 'plugin:http|fetch_cancel_body':
        if (entry) {
          this.open.delete(rid);
          for (const waiter of entry.waiters) waiter(true);
        }
        return null;
      default:
        throw `command ${command} not found`;
    }
  };

  /** The web view's fetch of a body address: one piece, or the failure the host would answer. */
  readonly bodyFetch = async (input: RequestInfo | URL, init?: RequestInit): Promise<Response> => {
    const match = /^ipc:\/\/localhost\/http-body\/(\d+)\/token(\d+)$/.exec(String(input));
    const rid = Number(match?.[1]);
    this.calls.push({ command: BODY_READ, args: { rid } });
    const signal = init?.signal ?? undefined;
    signal?.throwIfAborted();
    const piece = this.readPiece(rid, match?.[1] === match?.[2]);
    // A fetch aborted by its signal rejects at once, whatever the host is doing.
    const aborted = new Promise<never>((_, reject) =>
      signal?.addEventListener('abort', () => reject(signal.reason), { once: true }),
    );
    try {
      const { bytes, done } = await Promise.race([piece, aborted]);
      return new Response(bytes, { headers: { 'X-Http-Body-Done': done ? '1' : '0' } });
    } catch (error) {
      if (signal?.aborted) throw signal.reason;
      return new Response(String(error), { status: 502, statusText: 'Bad Gateway' });
    }
  };

  private async readPiece(rid: number, tokenMatches: boolean): Promise<{ bytes: Uint8Array<ArrayBuffer>; done: boolean }> {
    const entry = this.open.get(rid);
    if (!entry || !tokenMatches) throw `http: unknown request id ${rid}`;
    const piece = (text: string, done: boolean) => ({ bytes: new TextEncoder().encode(text), done });
    const chunks = entry.script.chunks ?? [];
    if (entry.script.endless) {
      if (entry.read >= 2) {
        const cancelled = await new Promise<boolean>((done) => entry.waiters.push(done));
        if (cancelled) throw 'http: the request was cancelled';
      }
      entry.read += 1;
      return piece('data: more\n\n', false);
    }
    if (entry.read === chunks.length && entry.script.failRead !== undefined) {
      this.open.delete(rid);
      throw entry.script.failRead;
    }
    const text = chunks[entry.read] ?? '';
    entry.read += 1;
    const done = entry.read >= chunks.length && entry.script.failRead === undefined;
    if (done) this.open.delete(rid);
    return piece(text, done);
  }

  /** A `fetch` through this host, as the page builds it. */
  hostFetch(): typeof fetch {
    return createHostFetch(this.invoke, this.bodyFetch);
  }

  commands(): string[] {
    return this.calls.map((call) => call.command);
  }

  sentConfig(): Record<string, unknown> {
    return this.calls.find((call) => call.command === 'plugin:http|fetch')!.args.clientConfig as Record<string, unknown>;
  }

  isOpen(rid: number): boolean {
    return this.open.has(rid);
  }
}

function decodeBase64(text: string): Uint8Array {
  return Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
}

describe('createHostFetch', () => {
  it('answers a standard Response whose body streams from the host piece by piece', async () => {
    const host = new FakeHttpService(() => ({
      statusText: 'Created',
      status: 201,
      headers: [
        ['Content-Type', 'text/plain'],
        ['X-Latin', 'caf\u00e9'],
      ],
      url: 'https://api.brisko.example/final',
      chunks: ['café ', '☕ ', '日本語'],
    }));
    const response = await host.hostFetch()('https://api.brisko.example/start');

    expect(response).toBeInstanceOf(Response);
    expect(response.status).toBe(201);
    expect(response.statusText).toBe('Created');
    expect(response.ok).toBe(true);
    expect(response.headers.get('content-type')).toBe('text/plain');
    expect(response.headers.get('x-latin')).toBe('caf\u00e9');
    expect(response.url).toBe('https://api.brisko.example/final');
    expect(response.redirected).toBe(true);
    // Nothing is read from the host before the page asks for the body.
    expect(host.commands()).toEqual(['plugin:http|fetch', 'plugin:http|fetch_send']);

    const reader = response.body!.getReader();
    const first = await reader.read();
    expect(new TextDecoder().decode(first.value)).toBe('café ');
    // One piece per read the page makes: a page that stops reading leaves the rest in the host.
    expect(host.commands().filter((c) => c === BODY_READ)).toHaveLength(1);
    let rest = '';
    for (let next = await reader.read(); !next.done; next = await reader.read()) {
      rest += new TextDecoder().decode(next.value, { stream: true });
    }
    expect(rest).toBe('☕ 日本語');
    expect(host.calls.filter((c) => c.command === BODY_READ)).toEqual([1, 2, 3].map(() => ({ command: BODY_READ, args: { rid: 1 } })));
  });

  it('sends the method, headers and body as the page gave them', async () => {
    const host = new FakeHttpService(() => ({ chunks: ['{}'] }));
    const hostFetch = host.hostFetch();

    await hostFetch('https://api.brisko.example/device/v1/pair', {
      method: 'post',
      headers: { 'X-Tenant': 't1', Authorization: 'Bearer abc' },
      body: 'café ☕',
    });
    const config = host.sentConfig();
    expect(config.method).toBe('POST');
    expect(config.url).toBe('https://api.brisko.example/device/v1/pair');
    expect(config.headers).toEqual(
      expect.arrayContaining([
        ['x-tenant', 't1'],
        ['authorization', 'Bearer abc'],
        ['content-type', 'text/plain;charset=UTF-8'],
      ]),
    );
    expect(new TextDecoder().decode(decodeBase64(config.body as string))).toBe('café ☕');
    expect(config).not.toHaveProperty('maxRedirections');

    const allBytes = Uint8Array.from({ length: 256 }, (_, i) => i);
    await hostFetch(new URL('https://api.brisko.example/upload'), { method: 'PUT', body: allBytes });
    const binary = host.calls.filter((c) => c.command === 'plugin:http|fetch')[1].args.clientConfig as Record<
      string,
      unknown
    >;
    expect(decodeBase64(binary.body as string)).toEqual(allBytes);

    await hostFetch(new Request('https://api.brisko.example/get'));
    const get = host.calls.filter((c) => c.command === 'plugin:http|fetch')[2].args.clientConfig as Record<
      string,
      unknown
    >;
    expect(get).toMatchObject({ method: 'GET', body: null, headers: [] });
  });

  it('rejects with a TypeError carrying the host message when the host refuses or fails', async () => {
    const refused = new FakeHttpService(() => ({}));
    refused.refuseFetch = 'http: https://evil.example/ is outside the HTTP scope (https://*.brisko.example)';
    const error = await refused.hostFetch()('https://evil.example/').catch((e: unknown) => e);
    expect(error).toBeInstanceOf(TypeError);
    expect((error as TypeError).message).toContain('outside the HTTP scope');
    expect(refused.commands()).toEqual(['plugin:http|fetch']);

    const unreachable = new FakeHttpService(() => ({ failSend: "http: request failed: Couldn't connect to server" }));
    await expect(unreachable.hostFetch()('https://api.brisko.example/')).rejects.toThrow(
      new TypeError("http: request failed: Couldn't connect to server"),
    );
  });

  it('errors the body stream when the host fails in the middle of it', async () => {
    const host = new FakeHttpService(() => ({ chunks: ['part one'], failRead: 'http: connection reset' }));
    const response = await host.hostFetch()('https://api.brisko.example/');
    const reader = response.body!.getReader();
    expect(new TextDecoder().decode((await reader.read()).value)).toBe('part one');
    await expect(reader.read()).rejects.toThrow(new TypeError('http: connection reset'));
  });

  it('never calls the host for a signal that is already aborted', async () => {
    const host = new FakeHttpService(() => ({}));
    const controller = new AbortController();
    controller.abort();
    const error = await host.hostFetch()('https://api.brisko.example/', {
      signal: controller.signal,
    }).catch((e: unknown) => e);
    expect((error as DOMException).name).toBe('AbortError');
    expect(host.calls).toEqual([]);
  });

  it('cancels the host transfer when aborted while waiting for the response', async () => {
    const host = new FakeHttpService(() => ({ holdHead: true }));
    const controller = new AbortController();
    const pending = host.hostFetch()('https://api.brisko.example/slow', { signal: controller.signal });
    await new Promise((done) => setTimeout(done, 10));
    controller.abort();
    const error = await pending.catch((e: unknown) => e);
    expect((error as DOMException).name).toBe('AbortError');
    expect(host.commands()).toContain('plugin:http|fetch_cancel');
    expect(host.isOpen(1)).toBe(false);
  });

  it('aborts an endless event stream and releases the host transfer', async () => {
    const host = new FakeHttpService(() => ({ headers: [['Content-Type', 'text/event-stream']], endless: true }));
    const controller = new AbortController();
    const response = await host.hostFetch()('https://api.brisko.example/sync/stream', {
      signal: controller.signal,
    });
    const reader = response.body!.getReader();
    expect(new TextDecoder().decode((await reader.read()).value)).toBe('data: more\n\n');
    expect(new TextDecoder().decode((await reader.read()).value)).toBe('data: more\n\n');
    const waiting = reader.read();
    controller.abort(new DOMException('stop', 'AbortError'));
    const error = await waiting.catch((e: unknown) => e);
    expect((error as DOMException).name).toBe('AbortError');
    expect(host.commands()).toContain('plugin:http|fetch_cancel');
    expect(host.isOpen(1)).toBe(false);
  });

  it('cancelling the body tells the host to drop it', async () => {
    const host = new FakeHttpService(() => ({ endless: true }));
    const response = await host.hostFetch()('https://api.brisko.example/');
    const reader = response.body!.getReader();
    await reader.read();
    await reader.cancel();
    expect(host.calls.at(-1)).toEqual({ command: 'plugin:http|fetch_cancel_body', args: { rid: 1 } });
    expect(host.isOpen(1)).toBe(false);
  });

  it('gives bodiless answers a null body and releases them at once', async () => {
    for (const [status, method] of [
      [204, 'GET'],
      [304, 'GET'],
      [200, 'HEAD'],
    ] as const) {
      const host = new FakeHttpService(() => ({ status, chunks: [''] }));
      const response = await host.hostFetch()('https://api.brisko.example/', { method });
      expect(response.status).toBe(status);
      expect(response.body).toBeNull();
      expect(host.commands()).toContain('plugin:http|fetch_cancel_body');
    }
  });

  it('follows the redirect mode of the request', async () => {
    const redirect = () => ({ status: 302, statusText: 'Found', headers: [['Location', '/next']] as [string, string][] });
    const manualHost = new FakeHttpService(redirect);
    const manual = await manualHost.hostFetch()('https://api.brisko.example/', { redirect: 'manual' });
    expect(manualHost.sentConfig().maxRedirections).toBe(0);
    expect(manual.status).toBe(302);
    expect(manual.headers.get('location')).toBe('/next');

    const errorHost = new FakeHttpService(redirect);
    await expect(
      errorHost.hostFetch()('https://api.brisko.example/', { redirect: 'error' }),
    ).rejects.toBeInstanceOf(TypeError);
    expect(errorHost.commands()).toContain('plugin:http|fetch_cancel_body');
  });
});

/** Collects garbage until `done` holds: finalizers run in later tasks, after a collection. */
async function collectUntil(done: () => boolean): Promise<boolean> {
  const gc = (globalThis as { gc?: () => void }).gc;
  if (!gc) throw new Error('run with --expose-gc');
  for (let round = 0; round < 50 && !done(); round += 1) {
    gc();
    await new Promise((resolve) => setTimeout(resolve, 5));
  }
  return done();
}

/**
 * A FinalizationRegistry whose collections the test decides: the web view collects the stream a
 * `Response` was built from while the page still reads the body through the `Response`, which
 * Node never does, so the test plays that collector.
 */
class WebViewCollector {
  static last: WebViewCollector | undefined;
  private readonly entries = new Map<object, { held: unknown; token?: object }>();

  constructor(private readonly finalize: (held: unknown) => void) {
    WebViewCollector.last = this;
  }

  register(target: object, held: unknown, token?: object): void {
    this.entries.set(target, { held, token });
  }

  unregister(token: object): boolean {
    const before = this.entries.size;
    for (const [target, entry] of this.entries) if (entry.token === token) this.entries.delete(target);
    return this.entries.size < before;
  }

  /** Takes every registered object, as a collection would. */
  collectAll(): void {
    const taken = [...this.entries.values()];
    this.entries.clear();
    for (const { held } of taken) this.finalize(held);
  }
}

describe('createHostFetch and the garbage collector', () => {
  afterEach(() => {
    vi.unstubAllGlobals();
    vi.resetModules();
  });

  it('releases a body nobody read once it is collected, and keeps one that is being read', async () => {
    const host = new FakeHttpService(() => ({ endless: true }));
    const hostFetch = host.hostFetch();
    const kept = await hostFetch('https://api.brisko.example/sync/stream');
    const reader = kept.body!.getReader();
    await reader.read();
    // Answered, never read, dropped (in a frame of its own, so nothing here holds it).
    await (async () => {
      await hostFetch('https://api.brisko.example/dropped');
    })();

    expect(await collectUntil(() => !host.isOpen(2))).toBe(true);
    expect(host.calls).toContainEqual({ command: 'plugin:http|fetch_cancel_body', args: { rid: 2 } });
    expect(host.isOpen(1)).toBe(true);
    expect(new TextDecoder().decode((await reader.read()).value)).toBe('data: more\n\n');
    await reader.cancel();
  });

  it('keeps a body the page reads even when the web view collects the stream it was built from', async () => {
    vi.stubGlobal('FinalizationRegistry', WebViewCollector);
    vi.resetModules();
    const { createHostFetch: createWithCollector } = await import('./hostFetch');
    const host = new FakeHttpService(() => ({ endless: true }));
    const hostFetch = createWithCollector(host.invoke, host.bodyFetch);

    const unread = await hostFetch('https://api.brisko.example/unread');
    const read = await hostFetch('https://api.brisko.example/sync/stream');
    const reader = read.body!.getReader();
    await reader.read();
    WebViewCollector.last!.collectAll();

    expect(host.isOpen(1)).toBe(false); // the unread body went with its stream
    expect(host.isOpen(2)).toBe(true);
    expect(new TextDecoder().decode((await reader.read()).value)).toBe('data: more\n\n');
    expect(unread.bodyUsed).toBe(false);
    await reader.cancel();
  });
});

describe('hostInvoke', () => {
  afterEach(() => {
    delete (globalThis as { __DESKHOST__?: unknown }).__DESKHOST__;
  });

  it('calls the page bridge of the host, or explains that there is none', async () => {
    await expect(hostInvoke('plugin:http|fetch')).rejects.toThrow(HOST_BRIDGE_MISSING);
    const calls: unknown[] = [];
    (globalThis as { __DESKHOST__?: unknown }).__DESKHOST__ = {
      invoke: async (command: string, args?: Record<string, unknown>) => {
        calls.push([command, args]);
        return 7;
      },
    };
    await expect(hostInvoke('plugin:http|fetch', { clientConfig: {} })).resolves.toBe(7);
    expect(calls).toEqual([['plugin:http|fetch', { clientConfig: {} }]]);
  });
});
