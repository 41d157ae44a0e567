import { describe, expect, it } from 'vitest';
import { answerFromCache, cachedAnswerOf, readCachedAnswer } from './cachedHttpAnswer';

const PNG_HEAD = Uint8Array.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0xff]);
const LATIN1_CAFE = Uint8Array.from([0x63, 0x61, 0x66, 0xe9]);
const BOM_JSON = Uint8Array.from([0xef, 0xbb, 0xbf, ...new TextEncoder().encode('{"a":"ção"}')]);

const bytesOf = async (answer: Response) => new Uint8Array(await answer.arrayBuffer());

describe('cachedAnswerOf and answerFromCache', () => {
  it.each([
    ['an image', PNG_HEAD, 'image/png'],
    ['text in Latin-1', LATIN1_CAFE, 'text/plain; charset=iso-8859-1'],
    ['bytes without a content type that are not UTF-8', PNG_HEAD, null],
  ])('keeps nothing of %s, which text would alter', async (_case, bytes, contentType) => {
    const answer = new Response(bytes, { status: 200, headers: contentType ? { 'content-type': contentType } : {} });
    expect(await cachedAnswerOf(answer, 1)).toBeNull();
  });

  it.each([
    ['JSON with a byte order mark and accents', BOM_JSON, 'application/json'],
    ['an SVG image', new TextEncoder().encode('<svg xmlns="http://www.w3.org/2000/svg"/>'), 'image/svg+xml'],
    ['UTF-8 text without a content type', new TextEncoder().encode('olá 😀'), null],
  ])('serves %s back byte for byte, with its own content type', async (_case, bytes, contentType) => {
    const answer = new Response(bytes, { status: 200, headers: contentType ? { 'content-type': contentType } : {} });
    const record = await cachedAnswerOf(answer, 7);
    expect(record).not.toBeNull();
    const served = answerFromCache(readCachedAnswer(JSON.parse(JSON.stringify(record)))!);
    expect(await bytesOf(served)).toEqual(bytes);
    expect(served.headers.get('content-type')).toBe(contentType);
    expect(served.headers.get('x-shell-offline-cache')).toBe('1');
  });

  it('keeps the headers a screen reads offline and no credential or cookie', async () => {
    const answer = new Response('[]', {
      status: 200,
      headers: { 'content-type': 'application/json', 'X-Total-Count': '42', Link: '<p2>; rel="next"', 'Set-Cookie': 's=1', 'X-Secret': 'y' },
    });
    const record = await cachedAnswerOf(answer, 5);
    expect(record).toEqual({ status: 200, contentType: 'application/json', body: '[]', cachedAt: 5, headers: { 'x-total-count': '42', link: '<p2>; rel="next"' } });
    const served = answerFromCache(record!);
    expect(served.headers.get('x-total-count')).toBe('42');
    expect(served.headers.get('set-cookie')).toBeNull();
  });

  it('keeps a 204 without a body and serves it without one', async () => {
    const record = await cachedAnswerOf(new Response(null, { status: 204 }), 1);
    expect(record).toMatchObject({ status: 204, body: '' });
    expect(answerFromCache(record!).body).toBeNull();
  });

  it('keeps no failure', async () => {
    for (const status of [301, 401, 404, 500]) {
      expect(await cachedAnswerOf(new Response('x', { status, headers: { 'content-type': 'text/plain' } }), 1)).toBeNull();
    }
  });

  it('reads rows written before headers were kept, and refuses rows of another shape', () => {
    expect(readCachedAnswer({ status: 200, contentType: null, body: 'a', cachedAt: 1 })).toEqual({ status: 200, contentType: null, body: 'a', cachedAt: 1, headers: {} });
    for (const row of [null, [], { status: 500, contentType: null, body: 'a', cachedAt: 1 }, { status: 200, contentType: 3, body: 'a', cachedAt: 1 }, { status: 200, contentType: null, body: {}, cachedAt: 1 }]) {
      expect(readCachedAnswer(row)).toBeNull();
    }
  });
});
