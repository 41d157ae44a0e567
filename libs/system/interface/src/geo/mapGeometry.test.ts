import { describe, expect, it } from 'vitest';
import { collectMapFitPoints, computeMapBounds, isMapFitMode, mapBoundsCenter, type MapFitSource } from './mapGeometry';

describe('isMapFitMode', () => {
  it.each([
    ['none', true],
    ['polyline', true],
    ['markers', true],
    ['all', true],
    ['ALL', false],
    ['', false],
    [undefined, false],
    [1, false],
  ])('%j → %s', (value, expected) => {
    expect(isMapFitMode(value)).toBe(expected);
  });
});

describe('collectMapFitPoints', () => {
  const source: MapFitSource = {
    markers: [{ lat: 1, lng: 1 }, { lat: Number.NaN, lng: 2 }, { lat: '3', lng: 3 }, null],
    polyline: [{ lat: 10, lng: 10 }, { lat: 11 }],
    polylines: [{ points: [{ lat: 20, lng: 20 }] }, null, { points: undefined }, { points: [{ lat: 21, lng: -21, extra: true }] }],
  };

  it.each([
    [undefined, []],
    ['none', []],
    ['bogus', []],
    ['markers', [{ lat: 1, lng: 1 }]],
    ['polyline', [{ lat: 10, lng: 10 }, { lat: 20, lng: 20 }, { lat: 21, lng: -21 }]],
    ['all', [{ lat: 10, lng: 10 }, { lat: 20, lng: 20 }, { lat: 21, lng: -21 }, { lat: 1, lng: 1 }]],
  ])('fit %j frames only valid points of its geometry', (fit, expected) => {
    expect(collectMapFitPoints(fit, source)).toEqual(expected);
  });

  it('takes missing lists as empty', () => {
    expect(collectMapFitPoints('all', {})).toEqual([]);
  });
});

describe('computeMapBounds and mapBoundsCenter', () => {
  it.each([
    ['no points', [], null],
    ['only invalid points', [{ lat: Number.NaN, lng: 1 }, { lat: 1, lng: Infinity }], null],
    ['one point: both corners on it', [{ lat: -23.5, lng: -46.6 }], { sw: [-46.6, -23.5], ne: [-46.6, -23.5] }],
    [
      'several points, invalid ones skipped',
      [{ lat: -10, lng: 5 }, { lat: 2, lng: -7 }, { lat: 'x', lng: 99 }, { lat: 4, lng: 1 }],
      { sw: [-7, -10], ne: [5, 4] },
    ],
    ['across the antimeridian: not wrapped', [{ lat: 0, lng: 179 }, { lat: 1, lng: -179 }], { sw: [-179, 0], ne: [179, 1] }],
  ])('%s', (_label, points, expected) => {
    expect(computeMapBounds(points)).toEqual(expected);
  });

  it.each([
    [{ sw: [-7, -10], ne: [5, 4] }, { lat: -3, lng: -1 }],
    [{ sw: [3, 3], ne: [3, 3] }, { lat: 3, lng: 3 }],
  ] as const)('the centre of %j is %j', (bounds, expected) => {
    expect(mapBoundsCenter({ sw: [...bounds.sw], ne: [...bounds.ne] })).toEqual(expected);
  });
});
