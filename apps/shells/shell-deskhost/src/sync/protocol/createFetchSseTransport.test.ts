// @vitest-environment node
import http from 'node:http';
import type { AddressInfo } from 'node:net';
import { afterEach, describe, expect, it } from 'vitest';
import { createFetchSseTransport } from './createFetchSseTransport';
import type { StreamEvent } from './syncProtocol';

interface Peer {
  url: string;
  /** The first stream's response, to write frames into. */
  stream: Promise<http.ServerResponse>;
  /** The response of the stream opened `index`-th (from 0). */
  streamAt(index: number): Promise<http.ServerResponse>;
  posts: Array<{ url: string; headers: http.IncomingHttpHeaders; body: string }>;
  postStatus: number;
  streamStatus: number;
  close(): Promise<void>;
}

const peers: Peer[] = [];
afterEach(async () => {
  for (const peer of peers.splice(0)) await peer.close();
});

/** A real event-stream server on loopback. */
async function startPeer(): Promise<Peer> {
  const open = new Set<http.ServerResponse>();
  const streams: http.ServerResponse[] = [];
  const waiting: Array<() => void> = [];
  const streamAt = async (index: number) => {
    while (streams.length <= index) await new Promise<void>((r) => waiting.push(r));
    return streams[index];
  };
  const peer = { posts: [], postStatus: 202, streamStatus: 200, stream: streamAt(0), streamAt } as unknown as Peer;
  const server = http.createServer((req, res) => {
    if (req.method === 'POST') {
      let body = '';
      req.on('data', (c: Buffer) => (body += c.toString()));
      req.on('end', () => {
        peer.posts.push({ url: req.url ?? '', headers: req.headers, body });
        res.writeHead(peer.postStatus).end();
      });
      return;
    }
    if (peer.streamStatus !== 200) {
      res.writeHead(peer.streamStatus).end('no');
      return;
    }
    res.writeHead(200, { 'Content-Type': 'text/event-stream' });
    res.flushHeaders();
    open.add(res);
    res.on('close', () => open.delete(res));
    streams.push(res);
    for (const wake of waiting.splice(0)) wake();
  });
  await new Promise<void>((r) => server.listen(0, '127.0.0.1', r));
  peer.url = `http://127.0.0.1:${(server.address() as AddressInfo).port}`;
  peer.close = async () => {
    for (const res of open) res.destroy();
    await new Promise((r) => server.close(r));
  };
  peers.push(peer);
  return peer;
}

function collect() {
  const events: StreamEvent[] = [];
  let resolveClose!: (error: unknown) => void;
  const closed = new Promise<unknown>((r) => (resolveClose = r));
  const waiters: Array<() => void> = [];
  return {
    events,
    closed,
    onEvent: (e: StreamEvent) => {
      events.push(e);
      for (const w of waiters.splice(0)) w();
    },
    onClose: (error?: unknown) => resolveClose(error ?? 'ended'),
    async until(count: number) {
      while (events.length < count) await new Promise<void>((r) => waiters.push(r));
    },
  };
}

describe('createFetchSseTransport', () => {
  it('streams events across chunk boundaries and reports the normal end once', async () => {
    const peer = await startPeer();
    const seen = collect();
    createFetchSseTransport(fetch).open(`${peer.url}/sync/stream`, { 'X-Device-Token': 'd' }, seen.onEvent, seen.onClose);
    const res = await peer.stream;
    res.write('event: hello\r');
    res.write('\ndata: {"connId":"c1"}\r\n\r\n');
    res.write('data: {"type":"upsert","flow":"f","id":"1","doc":{"name":"Caf');
    res.write('é"}}\n\n');
    await seen.until(2);
    res.end();
    expect(await seen.closed).toBe('ended');
    expect(seen.events).toEqual([
      { type: 'hello', connId: 'c1' },
      { type: 'upsert', flow: 'f', id: '1', doc: { name: 'Café' } },
    ]);
  });

  it('fails the stream on a non-success answer and on a frame that is not JSON', async () => {
    const peer = await startPeer();
    peer.streamStatus = 503;
    const refused = collect();
    createFetchSseTransport(fetch).open(`${peer.url}/s`, {}, refused.onEvent, refused.onClose);
    expect(String(await refused.closed)).toContain('sync stream HTTP 503');

    const good = await startPeer();
    const broken = collect();
    createFetchSseTransport(fetch).open(`${good.url}/s`, {}, broken.onEvent, broken.onClose);
    (await good.stream).write('data: {oops\n\n');
    expect(String(await broken.closed)).toContain('não é JSON');
  });

  it('never calls the close handler after close', async () => {
    const peer = await startPeer();
    const seen = collect();
    const connection = createFetchSseTransport(fetch).open(`${peer.url}/s`, {}, seen.onEvent, seen.onClose);
    const res = await peer.stream;
    res.write('event: hello\ndata: {"connId":"c"}\n\n');
    await seen.until(1);
    connection.close();
    res.write('data: {"type":"reset","flow":"f","reason":"late"}\n\n');
    await new Promise((r) => res.end(r));
    let called = false;
    void seen.closed.then(() => (called = true));
    await new Promise((r) => setImmediate(r));
    expect(called).toBe(false);
    expect(seen.events).toEqual([{ type: 'hello', connId: 'c' }]);
  });

  it('cuts a stream off after three keep-alive periods of silence', async () => {
    const peer = await startPeer();
    const seen = collect();
    const startedAt = Date.now();
    // The clock the transport reads when a comment arrives says they came 40 ms apart, however
    // the chunks were coalesced on the way; the silence itself is measured on real timers.
    let comments = 0;
    const now = () => 40 * comments++;
    createFetchSseTransport(fetch, { minPeriodMs: 0, now }).open(`${peer.url}/s`, {}, seen.onEvent, seen.onClose);
    const res = await peer.stream;
    res.write('event: hello\ndata: {"connId":"c"}\n\n');
    await seen.until(1);
    // Two keep-alives, then silence: the server stalled.
    res.write(': keep-alive\n\n: keep-alive\n\n');
    const error = await seen.closed;
    expect(String(error)).toContain('sync stream sem dados');
    expect(Date.now() - startedAt).toBeGreaterThanOrEqual(3 * 40);
  });

  it('cuts off a later stream that stalls before its own second keep-alive', async () => {
    const peer = await startPeer();
    let comments = 0;
    const transport = createFetchSseTransport(fetch, { minPeriodMs: 0, now: () => 40 * comments++ });
    const first = collect();
    const connection = transport.open(`${peer.url}/s`, {}, first.onEvent, first.onClose);
    const res = await peer.stream;
    res.write('event: hello\ndata: {"connId":"c"}\n\n: keep-alive\n\n: keep-alive\n\n');
    await first.until(1);
    connection.close();

    const second = collect();
    transport.open(`${peer.url}/s`, {}, second.onEvent, second.onClose);
    (await peer.streamAt(1)).write('event: hello\ndata: {"connId":"c2"}\n\n');
    expect(String(await second.closed)).toContain('sync stream sem dados');
    expect(second.events).toEqual([{ type: 'hello', connId: 'c2' }]);
  });

  it('judges the silence by the latest keep-alive gaps, so one late comment does not stretch it for good', async () => {
    const peer = await startPeer();
    const seen = collect();
    // Comments 40 ms apart, but one came a second late; eight more on time follow it.
    const times = [0, 40, 1040, ...Array.from({ length: 8 }, (_, i) => 1080 + 40 * i)];
    let comment = 0;
    const armed: number[] = [];
    createFetchSseTransport(fetch, {
      minPeriodMs: 0,
      gapWindow: 8,
      now: () => times[Math.min(comment++, times.length - 1)],
      setTimer: (callback, ms) => {
        armed.push(ms);
        return setTimeout(callback, ms);
      },
    }).open(`${peer.url}/s`, {}, seen.onEvent, seen.onClose);
    const res = await peer.stream;
    res.write('event: hello\ndata: {"connId":"c"}\n\n');
    await seen.until(1);
    res.write(': keep-alive\n\n'.repeat(times.length));
    expect(String(await seen.closed)).toContain('sync stream sem dados há 120ms');
    expect(armed.at(-1)).toBe(3 * 40);
  });

  it('does not cut off a server that sends no keep-alives', async () => {
    const peer = await startPeer();
    const seen = collect();
    let timersArmed = 0;
    createFetchSseTransport(fetch, {
      setTimer: (cb, ms) => {
        timersArmed += 1;
        return setTimeout(cb, ms);
      },
    }).open(`${peer.url}/s`, {}, seen.onEvent, seen.onClose);
    const res = await peer.stream;
    res.write('event: hello\ndata: {"connId":"c"}\n\n');
    res.write('data: {"type":"reset","flow":"f","reason":"x"}\n\n');
    await seen.until(2);
    expect(timersArmed).toBe(0);
    res.end();
    expect(await seen.closed).toBe('ended');
  });

  it('posts messages as JSON and rejects a non-success answer', async () => {
    const peer = await startPeer();
    const transport = createFetchSseTransport(fetch);
    await transport.post(`${peer.url}/sync/streams/c%2F1/messages`, { Authorization: 'Bearer u' }, { type: 'update-scope', flow: 'f', scope: { storeId: 'S1' } });
    expect(peer.posts[0].url).toBe('/sync/streams/c%2F1/messages');
    expect(peer.posts[0].headers['content-type']).toBe('application/json');
    expect(peer.posts[0].headers.authorization).toBe('Bearer u');
    expect(JSON.parse(peer.posts[0].body)).toEqual({ type: 'update-scope', flow: 'f', scope: { storeId: 'S1' } });
    peer.postStatus = 409;
    await expect(transport.post(`${peer.url}/m`, {}, { type: 'unsubscribe', flow: 'f' })).rejects.toThrow('sync post HTTP 409');
  });
});
