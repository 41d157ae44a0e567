import type { SseFrame, StreamEvent } from './syncProtocol';

/** A frame the station cannot understand; the stream carrying it is not trusted further. */
export class SyncProtocolError extends Error {
  constructor(message: string) {
    super(message);
    this.name = 'SyncProtocolError';
  }
}

function isPlainObject(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

function parseData(frame: SseFrame): Record<string, unknown> {
  let data: unknown;
  try {
    data = JSON.parse(frame.data);
  } catch {
    throw new SyncProtocolError(`frame "${frame.event}" com data que não é JSON`);
  }
  if (!isPlainObject(data)) throw new SyncProtocolError(`frame "${frame.event}" com data que não é um objeto`);
  return data;
}

/**
 * Turns a frame into an event. A "hello" frame must carry a non-empty `connId`: without one no
 * message could ever be posted, and the connection would look open while nothing subscribes.
 * Any other frame becomes a server event typed by its data's `type`, or else by the frame's name.
 *
 * @example
 * frameToEvent({ event: 'hello', data: '{"connId":"c1"}' });                 // { type: 'hello', connId: 'c1' }
 * frameToEvent({ event: 'message', data: '{"type":"reset","flow":"f"}' });   // { type: 'reset', flow: 'f' }
 */
export function frameToEvent(frame: SseFrame): StreamEvent {
  const data = parseData(frame);
  if (frame.event === 'hello') {
    if (typeof data.connId !== 'string' || data.connId === '') throw new SyncProtocolError('hello sem connId');
    return { type: 'hello', connId: data.connId };
  }
  const type = typeof data.type === 'string' ? data.type : frame.event;
  return { ...data, type } as StreamEvent;
}
