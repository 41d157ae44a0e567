import { describe, expect, it } from 'vitest';
import { createSseParser } from './createSseParser';
import type { SseFrame } from './syncProtocol';

function parse(chunks: string[]): { frames: SseFrame[]; comments: string[] } {
  const frames: SseFrame[] = [];
  const comments: string[] = [];
  const feed = createSseParser((f) => frames.push(f), (c) => comments.push(c));
  for (const chunk of chunks) feed(chunk);
  return { frames, comments };
}

describe('createSseParser', () => {
  it.each<[string, string[], SseFrame[]]>([
    ['a named frame', ['event: hello\ndata: {"connId":"c"}\n\n'], [{ event: 'hello', data: '{"connId":"c"}' }]],
    ['an unnamed frame is a message', ['data: {"type":"upsert"}\n\n'], [{ event: 'message', data: '{"type":"upsert"}' }]],
    ['data split across chunks', ['da', 'ta: {"a"', ':1}\n', '\n'], [{ event: 'message', data: '{"a":1}' }]],
    ['multi-line data joined by \\n', ['data: a\ndata: b\n\n'], [{ event: 'message', data: 'a\nb' }]],
    ['"\\r\\n" line ends', ['data: a\r\n\r\ndata: b\r\n\r\n'], [{ event: 'message', data: 'a' }, { event: 'message', data: 'b' }]],
    ['"\\r\\n" split across chunks is one line end', ['data: a\r', '\ndata: b\r', '\n\r', '\n'], [{ event: 'message', data: 'a\nb' }]],
    ['lone "\\r" line ends', ['data: a\r\rdata: b\r\r'], [{ event: 'message', data: 'a' }, { event: 'message', data: 'b' }]],
    ['a frame without data emits nothing', ['event: ping\n\n'], []],
    ['the name does not leak into the next frame', ['event: hello\ndata: 1\n\ndata: 2\n\n'], [{ event: 'hello', data: '1' }, { event: 'message', data: '2' }]],
    ['other fields are ignored, one leading space removed', ['id: 7\nretry: 10\ndata:  x\ndata\n\n'], [{ event: 'message', data: ' x\n' }]],
    ['an incomplete frame waits', ['data: a\n'], []],
  ])('%s', (_name, chunks, expected) => {
    expect(parse(chunks).frames).toEqual(expected);
  });

  it('hands comment lines to the comment hook and never emits them', () => {
    const { frames, comments } = parse([': keep-alive\n\n', ':x\r', '\n']);
    expect(frames).toEqual([]);
    expect(comments).toEqual([' keep-alive', 'x']);
  });
});
