// @vitest-environment node
import { createServer, type IncomingMessage, type Server, type ServerResponse } from 'node:http';
import type { AddressInfo } from 'node:net';
import { afterAll, afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { buildHttpClient } from './buildHttpClient';
import { createServiceClient } from './createServiceClient';
import type { HttpParseMode, HttpRequestOptions } from './httpTypes';
import { MfeHttpError } from './MfeHttpError';

interface Seen {
  method: string;
  url: string;
  headers: IncomingMessage['headers'];
  body: string;
}

/** Paths whose answer the server saw closed before it ended it. */
const cutOff = new Set<string>();
/** Connections the client closed (one whose body it cancelled half-way, for one). */
let closedConnections = 0;

/** Writes `piece` every `everyMs` for as long as the client reads. */
function endless(piece: string, everyMs: number, path: string) {
  return (res: ServerResponse) => {
    res.writeHead(200, { 'Content-Type': 'text/event-stream' });
    const timer = setInterval(() => res.write(piece), everyMs);
    res.on('close', () => {
      clearInterval(timer);
      cutOff.add(path);
    });
  };
}

/** What the test server answers for a path; every request is recorded. */
const routes: Record<string, (res: ServerResponse) => void> = {
  '/json': (res) => res.writeHead(200, { 'Content-Type': 'application/json', 'X-Total-Count': '7' }).end('{"a":1}'),
  '/empty': (res) => res.writeHead(200).end(''),
  '/blank': (res) => res.writeHead(200).end('  \n '),
  '/no-content': (res) => res.writeHead(204, { 'X-Trace': 't1' }).end(),
  '/text': (res) => res.writeHead(200).end('plain words'),
  '/not-json': (res) => res.writeHead(200).end('<html>'),
  '/missing': (res) => res.writeHead(404, 'Not Found').end('no such order'),
  '/unauthorized': (res) => res.writeHead(401, 'Unauthorized').end('token expired'),
  '/server-error': (res) => res.writeHead(500, 'Internal Server Error').end(''),
  // A short answer whose second half comes a little later.
  '/short-in-two': (res) => {
    res.writeHead(201, { 'Content-Type': 'application/json' }).write('{"accepted":');
    setTimeout(() => res.end('true}'), 30);
  },
  '/trickle': endless('data: more\n\n', 20, '/trickle'),
  '/flood': endless('x'.repeat(16 * 1024), 1, '/flood'),
};

let server: Server;
let base = '';
let seen: Seen[] = [];

beforeAll(async () => {
  server = createServer((req, res) => {
    const chunks: Buffer[] = [];
    req.on('data', (chunk: Buffer) => chunks.push(chunk));
    req.on('end', () => {
      seen.push({
        method: req.method ?? '',
        url: req.url ?? '',
        headers: req.headers,
        body: Buffer.concat(chunks).toString(),
      });
      const path = (req.url ?? '').split('?')[0].replace(/^\/svc/, '');
      (routes[path] ?? routes['/json'])(res);
    });
  });
  server.on('connection', (socket) => socket.on('close', () => (closedConnections += 1)));
  await new Promise<void>((resolve) => server.listen(0, '127.0.0.1', resolve));
  base = `http://127.0.0.1:${(server.address() as AddressInfo).port}`;
});

afterAll(async () => {
  await new Promise((resolve) => server.close(resolve));
});

afterEach(() => {
  seen = [];
  vi.restoreAllMocks();
});

function quietErrors() {
  return vi.spyOn(console, 'error').mockImplementation(() => undefined);
}

describe('buildHttpClient', () => {
  describe('parse modes on 2xx answers', () => {
    it.each<[string, HttpParseMode | undefined, string, (value: unknown) => void]>([
      ['default json', undefined, '/json', (value) => expect(value).toEqual({ a: 1 })],
      ['json on an empty body gives nothing', 'json', '/empty', (value) => expect(value).toBeUndefined()],
      ['json on a whitespace body gives nothing', 'json', '/blank', (value) => expect(value).toBeUndefined()],
      ['json on 204 gives nothing', 'json', '/no-content', (value) => expect(value).toBeUndefined()],
      ['text', 'text', '/text', (value) => expect(value).toBe('plain words')],
      ['void', 'void', '/json', (value) => expect(value).toBeUndefined()],
      [
        'json-with-headers',
        'json-with-headers',
        '/json',
        (value) => {
          const { data, headers } = value as { data: unknown; headers: Headers };
          expect(data).toEqual({ a: 1 });
          expect(headers.get('x-total-count')).toBe('7');
        },
      ],
      [
        'json-with-headers on 204 has no data member',
        'json-with-headers',
        '/no-content',
        (value) => {
          expect(value).not.toHaveProperty('data');
          expect((value as { headers: Headers }).headers.get('x-trace')).toBe('t1');
        },
      ],
      ['response', 'response', '/json', (value) => expect((value as Response).status).toBe(200)],
    ])('%s', async (_case, parseAs, path, check) => {
      const http = buildHttpClient();
      check(await http.request(`${base}${path}`, { parseAs }));
    });

    it('lets go of the body it does not read at once, in parse mode void', async () => {
      const answers: Response[] = [];
      const realFetch = globalThis.fetch;
      const fetchSpy = vi.spyOn(globalThis, 'fetch').mockImplementation(async (...args) => {
        const answer = await realFetch(...args);
        answers.push(answer);
        return answer;
      });
      try {
        await buildHttpClient().request(`${base}/json`, { method: 'POST', body: { a: 1 }, parseAs: 'void' });
      } finally {
        fetchSpy.mockRestore();
      }
      expect(answers).toHaveLength(1);
      expect(answers[0].bodyUsed).toBe(true);
    });

    it('reads a short unwanted body to its end in parse mode void, so its connection stays for the next request', async () => {
      const http = buildHttpClient();
      const closedBefore = closedConnections;
      await http.post(`${base}/short-in-two`, { sku: 'a' }, { parseAs: 'void' });
      await http.post(`${base}/short-in-two`, { sku: 'b' }, { parseAs: 'void' });
      expect(seen.map((request) => request.body)).toEqual(['{"sku":"a"}', '{"sku":"b"}']);
      // A connection closed by the client would be seen by now (a loopback close is immediate).
      await new Promise((resolve) => setTimeout(resolve, 50));
      expect(closedConnections).toBe(closedBefore);
    });

    it.each([
      ['an endless trickle', '/trickle'],
      ['an endless flood', '/flood'],
    ])('still cuts off %s in parse mode void', async (_case, path) => {
      await buildHttpClient().post(`${base}${path}`, {}, { parseAs: 'void' });
      await vi.waitFor(() => expect(cutOff.has(path)).toBe(true));
    });

    it('propagates the parse error of a non-empty body that is not JSON', async () => {
      await expect(buildHttpClient().get(`${base}/not-json`)).rejects.toBeInstanceOf(SyntaxError);
    });
  });

  describe('error answers', () => {
    it('throws MfeHttpError with the answer and logs it', async () => {
      const error = quietErrors();
      const failure = await buildHttpClient()
        .request(`${base}/missing`, { method: 'DELETE' })
        .catch((caught: unknown) => caught);

      expect(failure).toBeInstanceOf(MfeHttpError);
      expect(failure).toMatchObject({
        name: 'MfeHttpError',
        status: 404,
        statusText: 'Not Found',
        method: 'DELETE',
        url: `${base}/missing`,
        bodyText: 'no such order',
        message: `HTTP 404 Not Found (DELETE ${base}/missing)`,
      });
      expect(error).toHaveBeenCalledWith('[mfe-http]', 'DELETE', `${base}/missing`, '→', 404, 'Not Found');
    });

    it("logs a refusal without the query or the answer's text, which can carry a customer's data", async () => {
      const error = quietErrors();
      const failure = await buildHttpClient()
        .get(`${base}/missing?documento=12345678900#ficha`)
        .catch((caught: unknown) => caught);
      expect(failure).toMatchObject({ status: 404, bodyText: 'no such order', url: `${base}/missing?documento=12345678900#ficha` });
      expect(error).toHaveBeenCalledWith('[mfe-http]', 'GET', `${base}/missing`, '→', 404, 'Not Found');
      expect(JSON.stringify(error.mock.calls)).not.toMatch(/12345678900|no such order/);
    });

    it.each<HttpParseMode>(['json', 'text', 'void', 'json-with-headers'])('throws for parse mode %s', async (parseAs) => {
      quietErrors();
      await expect(buildHttpClient().get(`${base}/server-error`, { parseAs })).rejects.toMatchObject({ status: 500, bodyText: '' });
    });

    it('returns the raw response for any status with parse mode "response"', async () => {
      const error = quietErrors();
      const response = await buildHttpClient().get(`${base}/missing`, { parseAs: 'response' });
      expect(response.status).toBe(404);
      expect(await response.text()).toBe('no such order');
      expect(error).not.toHaveBeenCalled();
    });

    it('lets network failures through unchanged', async () => {
      await expect(buildHttpClient().get('http://127.0.0.1:1/closed')).rejects.toBeInstanceOf(TypeError);
    });
  });

  describe('the 401 hook', () => {
    it.each<[string, HttpRequestOptions, number]>([
      ['is called once for an ordinary request', {}, 1],
      ['is not called for a credential exchange', { credentialExchange: true }, 0],
    ])('%s, and the error is still thrown', async (_case, options, calls) => {
      quietErrors();
      const onAuthFailure = vi.fn();
      const http = buildHttpClient({ onAuthFailure });

      await expect(http.post(`${base}/unauthorized`, { user: 'x' }, options)).rejects.toMatchObject({ status: 401 });
      expect(onAuthFailure).toHaveBeenCalledTimes(calls);
      if (calls) expect(onAuthFailure.mock.calls[0][0]).toBeInstanceOf(MfeHttpError);
    });

    it.each([
      ['throws', () => {
        throw new Error('hook broke');
      }],
      ['rejects', () => Promise.reject(new Error('hook broke'))],
      ['never settles', () => new Promise<void>(() => undefined)],
    ])('neither delays nor replaces the error when the hook %s', async (_case, onAuthFailure) => {
      quietErrors();
      await expect(buildHttpClient({ onAuthFailure }).get(`${base}/unauthorized`)).rejects.toMatchObject({
        status: 401,
        bodyText: 'token expired',
      });
    });

    it('is not called for other statuses', async () => {
      quietErrors();
      const onAuthFailure = vi.fn();
      await expect(buildHttpClient({ onAuthFailure }).get(`${base}/missing`)).rejects.toBeInstanceOf(MfeHttpError);
      expect(onAuthFailure).not.toHaveBeenCalled();
    });
  });

  describe('request headers', () => {
    it.each<[string, string | null | undefined, Record<string, string> | undefined, string | undefined]>([
      ['adds the bearer token', 'tok', undefined, 'Bearer tok'],
      ['adds nothing for an empty token', '', undefined, undefined],
      ['adds nothing for a null token', null, undefined, undefined],
      ['keeps a lower-case authorization header', 'tok', { authorization: 'Basic abc' }, 'Basic abc'],
      ['keeps an upper-case Authorization header', 'tok', { Authorization: 'Basic abc' }, 'Basic abc'],
    ])('%s', async (_case, token, headers, expected) => {
      await buildHttpClient({ getAuthToken: () => token }).get(`${base}/json`, { headers });
      expect(seen[0].headers.authorization).toBe(expected);
    });

    it.each([
      ['a Headers object', new Headers({ 'X-Tenant': 't1' })],
      ['entry pairs', [['X-Tenant', 't1']]],
    ])('accepts headers given as %s', async (_case, headers) => {
      await buildHttpClient().get(`${base}/json`, { headers: headers as never });
      expect(seen[0].headers['x-tenant']).toBe('t1');
    });

    it('copies the headers instead of changing the caller\'s object', async () => {
      const headers = { 'X-Tenant': 't1' };
      await buildHttpClient({ getAuthToken: () => 'tok' }).post(`${base}/json`, { a: 1 }, { headers });
      expect(headers).toEqual({ 'X-Tenant': 't1' });
      expect(seen[0].headers['x-tenant']).toBe('t1');
    });
  });

  describe('request bodies', () => {
    it.each<[string, unknown, Record<string, string> | undefined, string, string | undefined]>([
      ['a plain object becomes JSON', { a: [1, 2] }, undefined, '{"a":[1,2]}', 'application/json'],
      ['an array becomes JSON', [1, 'two'], undefined, '[1,"two"]', 'application/json'],
      ['a number becomes JSON', 42, undefined, '42', 'application/json'],
      ['a given content type is kept', { a: 1 }, { 'content-type': 'application/merge-patch+json' }, '{"a":1}', 'application/merge-patch+json'],
      ['a string goes untouched', 'raw=1', undefined, 'raw=1', 'text/plain;charset=UTF-8'],
      ['URL parameters go untouched', new URLSearchParams({ q: 'a b' }), undefined, 'q=a+b', 'application/x-www-form-urlencoded;charset=UTF-8'],
      ['bytes go untouched', new TextEncoder().encode('bytes'), undefined, 'bytes', undefined],
      ['a blob goes untouched', new Blob(['blob'], { type: 'text/x-blob' }), undefined, 'blob', 'text/x-blob'],
    ])('%s', async (_case, body, headers, sent, contentType) => {
      await buildHttpClient().request(`${base}/json`, { method: 'PUT', body: body as never, headers });
      expect(seen[0]).toMatchObject({ method: 'PUT', body: sent });
      expect(seen[0].headers['content-type']).toBe(contentType);
    });

    it('sends a readable stream', async () => {
      const stream = new ReadableStream({
        start(controller) {
          controller.enqueue(new TextEncoder().encode('streamed'));
          controller.close();
        },
      });
      await buildHttpClient().post(`${base}/json`, stream);
      expect(seen[0].body).toBe('streamed');
    });

    it('sends no body for null', async () => {
      await buildHttpClient().post(`${base}/json`, null);
      expect(seen[0]).toMatchObject({ method: 'POST', body: '' });
      expect(seen[0].headers['content-type']).toBeUndefined();
    });
  });

  it('forces the method of get and post', async () => {
    const http = buildHttpClient();
    await http.get(`${base}/json`, { method: 'DELETE' } as never);
    await http.post(`${base}/json`, undefined, { method: 'PUT' } as never);
    expect(seen.map((request) => request.method)).toEqual(['GET', 'POST']);
  });
});

describe('createServiceClient over the HTTP client', () => {
  it('sends paths under the base URL with the client\'s hooks', async () => {
    const service = createServiceClient(buildHttpClient({ getAuthToken: () => 'svc-token' }), `${base}/svc`);
    await service.get('/json?x=1');
    await service.post('text', { a: 1 }, { parseAs: 'text' });
    expect(seen.map((request) => `${request.method} ${request.url}`)).toEqual(['GET /svc/json?x=1', 'POST /svc/text']);
    expect(seen[1].headers.authorization).toBe('Bearer svc-token');
    expect(service.baseUrl).toBe(`${base}/svc`);
  });
});
