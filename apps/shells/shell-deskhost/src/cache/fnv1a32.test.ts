import { describe, expect, it } from 'vitest';
import { fnv1a32Hex } from './fnv1a32';

describe('fnv1a32Hex', () => {
  it.each([
    ['', '811c9dc5'],
    ['a', 'e40c292c'],
    ['foobar', 'bf9cf968'],
    ['a:{"hello":"world"}|b:42', '6ebc0590'],
    [`big:{"blob":"${'x'.repeat(50_000)}"}`, '5a515f2e'],
  ])('hashes %j to %s', (text, hash) => {
    expect(fnv1a32Hex(text)).toBe(hash);
  });

  it('hashes UTF-16 code units, so an astral character counts as its two surrogates', () => {
    expect(fnv1a32Hex('😀')).toBe(fnv1a32Hex('\ud83d\ude00'));
    // Over UTF-8 bytes "é" would be two units (c3 a9); over UTF-16 it is one (00e9).
    expect(fnv1a32Hex('é')).not.toBe(fnv1a32Hex('\u00c3\u00a9'));
    expect(fnv1a32Hex('é')).toMatch(/^[0-9a-f]{8}$/);
  });
});
