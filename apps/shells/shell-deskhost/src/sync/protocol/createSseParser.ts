import type { SseFrame } from './syncProtocol';

/**
 * An event-stream reader: feed it text chunks as they arrive; it emits each complete frame.
 * Lines end at "\r\n", "\n" or "\r"; a "\r\n" split across two chunks is one line end, not two
 * (the second would otherwise end the frame early). Comment lines (":" first) are handed to
 * `onComment`, which the transport uses to learn that the server sends keep-alives.
 *
 * @example
 * const feed = createSseParser((frame) => frames.push(frame));
 * feed('event: hello\r');
 * feed('\ndata: {"connId":"c1"}\r\n\r\n'); // one frame: { event: 'hello', data: '{"connId":"c1"}' }
 */
export function createSseParser(onFrame: (frame: SseFrame) => void, onComment?: (text: string) => void): (chunk: string) => void {
  let buffer = '';
  let eventName = '';
  let dataLines: string[] = [];
  // The previous chunk ended with "\r": a "\n" opening this one belongs to that line end.
  let skipLeadingLf = false;

  function line(text: string): void {
    if (text === '') {
      if (dataLines.length > 0) onFrame({ event: eventName || 'message', data: dataLines.join('\n') });
      eventName = '';
      dataLines = [];
      return;
    }
    if (text.startsWith(':')) {
      onComment?.(text.slice(1));
      return;
    }
    const colon = text.indexOf(':');
    const field = colon === -1 ? text : text.slice(0, colon);
    let value = colon === -1 ? '' : text.slice(colon + 1);
    if (value.startsWith(' ')) value = value.slice(1);
    if (field === 'event') eventName = value;
    else if (field === 'data') dataLines.push(value);
  }

  return (chunk) => {
    if (skipLeadingLf && chunk.startsWith('\n')) chunk = chunk.slice(1);
    skipLeadingLf = false;
    buffer += chunk;
    let start = 0;
    for (let i = 0; i < buffer.length; i += 1) {
      const c = buffer[i];
      if (c !== '\n' && c !== '\r') continue;
      line(buffer.slice(start, i));
      if (c === '\r') {
        if (i + 1 < buffer.length) {
          if (buffer[i + 1] === '\n') i += 1;
        } else {
          skipLeadingLf = true;
        }
      }
      start = i + 1;
    }
    buffer = buffer.slice(start);
  };
}
