import { describe, expect, it } from 'vitest';
import { resolveServicePath } from './createServiceClient';

describe('resolveServicePath', () => {
  it.each([
    ['https://api.example/orders', '/items', 'https://api.example/orders/items'],
    ['https://api.example/orders', 'items', 'https://api.example/orders/items'],
    ['https://api.example/orders/', '//items?x=1', 'https://api.example/orders/items?x=1'],
    ['https://api.example/__service/a%20b', 'v1/list', 'https://api.example/__service/a%20b/v1/list'],
    ['https://api.example/orders', '', 'https://api.example/orders/'],
    ['/api/orders', '/items', '/api/orders/items'],
    ['/api/orders/', 'items#top', '/api/orders/items#top'],
    ['', '/items', '/items'],
  ])('%s + %s → %s', (base, path, expected) => {
    expect(resolveServicePath(base, path)).toBe(expected);
  });
});
