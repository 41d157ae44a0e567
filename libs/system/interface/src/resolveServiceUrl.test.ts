import { describe, expect, it } from 'vitest';
import { resolveServiceUrl } from './resolveServiceUrl';
import type { RuntimeConfig } from './runtimeConfig';

describe('resolveServiceUrl', () => {
  it.each<[string, RuntimeConfig | null, string, string | null]>([
    ['origin with a trailing slash, id encoded', { serviceOrigin: 'https://edge.example/' }, 'a b', 'https://edge.example/__service/a%20b'],
    ['several trailing slashes are stripped', { serviceOrigin: 'https://edge.example///' }, 'orders', 'https://edge.example/__service/orders'],
    ['an explicit service wins over the origin', { services: { orders: 'https://orders.example/v1/' }, serviceOrigin: 'https://edge.example' }, 'orders', 'https://orders.example/v1/'],
    ['an empty explicit entry falls back to the origin', { services: { orders: '' }, serviceOrigin: 'https://edge.example' }, 'orders', 'https://edge.example/__service/orders'],
    ['an inherited member is not a service', { serviceOrigin: 'https://edge.example' }, 'constructor', 'https://edge.example/__service/constructor'],
    ['slashes in the id are encoded', { serviceOrigin: 'https://edge.example' }, '../admin', 'https://edge.example/__service/..%2Fadmin'],
    ['no entry and no origin', { services: { other: 'https://x' } }, 'orders', null],
    ['an empty origin', { serviceOrigin: '' }, 'orders', null],
    ['no configuration', null, 'orders', null],
  ])('%s', (_case, config, id, expected) => {
    expect(resolveServiceUrl(config, id)).toBe(expected);
  });
});
