import { describe, expect, it } from 'vitest';
import { computeTargetSize, DEFAULT_JPEG_QUALITY, shouldResizeImage, withExtension } from './imageSizing';

describe('computeTargetSize', () => {
  it.each<[number, number, number | undefined, number | undefined, number, number]>([
    [4000, 3000, 1600, 1600, 1600, 1200],
    [3000, 4000, 1600, 1600, 1200, 1600],
    [800, 600, 1600, 1600, 800, 600],
    [4000, 3000, 1000, undefined, 1000, 750],
    [4000, 3000, undefined, 1000, 1333, 1000],
    [4000, 3000, undefined, undefined, 4000, 3000],
    [1001, 999, 500, 500, 500, 499],
  ])('%i×%i within %s×%s is %i×%i', (width, height, maxWidth, maxHeight, targetWidth, targetHeight) => {
    expect(computeTargetSize(width, height, maxWidth, maxHeight)).toEqual({ width: targetWidth, height: targetHeight });
  });
});

describe('withExtension', () => {
  it.each([
    ['foto.final.png', 'foto.final.jpg'],
    ['.png', '.png.jpg'],
    ['foto', 'foto.jpg'],
  ])('%s becomes %s', (name, renamed) => {
    expect(withExtension(name, 'jpg')).toBe(renamed);
  });
});

describe('shouldResizeImage', () => {
  it.each<[string, object | undefined, boolean]>([
    ['image/png', { maxWidth: 10 }, true],
    ['image/jpeg', {}, true],
    ['application/pdf', { maxWidth: 10 }, false],
    ['image/png', undefined, false],
  ])('%s with %j: %s', (type, request, expected) => {
    expect(shouldResizeImage(type, request)).toBe(expected);
  });

  it('the default quality is 0.85', () => {
    expect(DEFAULT_JPEG_QUALITY).toBe(0.85);
  });
});
