import { describe, expect, it } from 'vitest';
import { frameToEvent } from './frameToEvent';

describe('frameToEvent', () => {
  it.each([
    [{ event: 'hello', data: '{"connId":"c1"}' }, { type: 'hello', connId: 'c1' }],
    [{ event: 'message', data: '{"type":"upsert","flow":"f","id":"1","doc":{}}' }, { type: 'upsert', flow: 'f', id: '1', doc: {} }],
    [{ event: 'reset', data: '{"flow":"f","reason":"r"}' }, { type: 'reset', flow: 'f', reason: 'r' }],
  ])('%j becomes %j', (frame, event) => {
    expect(frameToEvent(frame)).toEqual(event);
  });

  it.each([
    [{ event: 'hello', data: '{}' }, 'hello sem connId'],
    [{ event: 'hello', data: '{"connId":""}' }, 'hello sem connId'],
    [{ event: 'hello', data: '{"connId":7}' }, 'hello sem connId'],
    [{ event: 'message', data: 'not json' }, 'frame "message" com data que não é JSON'],
    [{ event: 'message', data: '[1]' }, 'frame "message" com data que não é um objeto'],
  ])('%j is a protocol error', (frame, message) => {
    expect(() => frameToEvent(frame)).toThrow(message);
  });
});
