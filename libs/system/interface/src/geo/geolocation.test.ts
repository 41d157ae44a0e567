import { describe, expect, it } from 'vitest';
import { geoDistanceM, impliedSpeedKmh, isGeoError } from './geolocation';

describe('geoDistanceM', () => {
  it.each([
    ['identical points', { lat: -23.55, lng: -46.63 }, { lat: -23.55, lng: -46.63 }, 0, 0],
    // One degree of latitude on the mean sphere: 2πR / 360.
    ['one degree along a meridian', { lat: 0, lng: 0 }, { lat: 1, lng: 0 }, 111195.08, 0.01],
    ['São Paulo to Rio de Janeiro', { lat: -23.5505, lng: -46.6333 }, { lat: -22.9068, lng: -43.1729 }, 360750, 500],
    ['antipodes: the half circumference', { lat: 0, lng: 0 }, { lat: 0, lng: 180 }, Math.PI * 6371008.8, 0.01],
  ])('%s', (_label, a, b, metres, tolerance) => {
    expect(Math.abs(geoDistanceM(a, b) - metres)).toBeLessThanOrEqual(tolerance);
    expect(geoDistanceM(b, a)).toBeCloseTo(geoDistanceM(a, b), 6);
  });
});

describe('impliedSpeedKmh', () => {
  const start = { lat: 0, lng: 0, ts: 1_000_000 };
  const oneDegreeNorth = { lat: 1, lng: 0 };

  it.each([
    ['one degree in one hour', { ...oneDegreeNorth, ts: start.ts + 3_600_000 }, 111.19508],
    ['one degree in half an hour', { ...oneDegreeNorth, ts: start.ts + 1_800_000 }, 222.39016],
    ['standing still', { lat: 0, lng: 0, ts: start.ts + 60_000 }, 0],
  ])('%s', (_label, next, kmh) => {
    expect(impliedSpeedKmh(start, next)).toBeCloseTo(kmh, 4);
  });

  it.each([
    ['the same timestamp', start.ts],
    ['an earlier timestamp', start.ts - 1],
  ])('is infinite for %s', (_label, ts) => {
    expect(impliedSpeedKmh(start, { ...oneDegreeNorth, ts })).toBe(Number.POSITIVE_INFINITY);
  });
});

describe('isGeoError', () => {
  it.each([
    [Object.assign(new Error('negado'), { code: 'denied' }), true],
    [{ code: 'unavailable' }, true],
    [{ code: 'timeout', message: 'x' }, true],
    [{ code: 'error' }, true],
    [{ code: 'DENIED' }, false],
    [{ code: 1 }, false],
    [new Error('sem código'), false],
    ['denied', false],
    [null, false],
  ])('%j → %s', (error, expected) => {
    expect(isGeoError(error)).toBe(expected);
  });
});
