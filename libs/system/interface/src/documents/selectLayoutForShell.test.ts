import { describe, expect, it } from 'vitest';
import type { ScreenDefinition, SublayoutDefinition } from '../layoutDocument';
import { selectLayoutForShell } from './selectLayoutForShell';

const variant = { main: { visible: true, slots: [] } };
const branch = (id: string, extra: Record<string, unknown> = {}) => ({ id, portrait: variant, landscape: variant, ...extra });
const screen = (id: string, title = id): ScreenDefinition => ({ id, path: `/${id}`, title });
const ids = (screens: ScreenDefinition[] | undefined) => screens?.map((s) => `${s.id}:${s.title}`);

const definition = (extra: Partial<SublayoutDefinition> = {}): SublayoutDefinition => ({
  mfeIds: ['a'],
  shells: { desktop: branch('d'), web: branch('w') } as SublayoutDefinition['shells'],
  ...extra,
});

describe('selectLayoutForShell', () => {
  const screens = {
    desktop: [screen('a'), screen('b'), screen('c')],
    kiosk: [screen('b', "b'"), screen('d')],
    empty: [],
  };

  it.each([
    ['no bucket: the branch screens', undefined, ['a:a', 'b:b', 'c:c'], 'desktop'],
    ['the branch name itself', 'desktop', ['a:a', 'b:b', 'c:c'], 'desktop'],
    ['an override merged by id, new ids appended', 'kiosk', ['a:a', "b:b'", 'c:c', 'd:d'], 'kiosk'],
    ['an empty override that removes nothing', 'empty', ['a:a', 'b:b', 'c:c'], 'empty'],
    ['a bucket the document lacks: the branch bucket, reported as served', 'nope', ['a:a', 'b:b', 'c:c'], 'desktop'],
    ['an empty string: the branch bucket', '', ['a:a', 'b:b', 'c:c'], 'desktop'],
  ])('serves %s', (_name, bucket, expected, served) => {
    const selected = selectLayoutForShell(definition({ screens }), 'desktop', bucket);
    expect(ids(selected.screens)).toEqual(expected);
    expect(selected.screenBucket).toBe(served);
  });

  it('uses the override alone when the branch has no screens', () => {
    const selected = selectLayoutForShell(definition({ screens: { kiosk: [screen('k')] } }), 'desktop', 'kiosk');
    expect(ids(selected.screens)).toEqual(['k:k']);
    expect(selectLayoutForShell(definition(), 'desktop').screens).toBeUndefined();
  });

  it.each([['mobile'], ['__proto__'], ['toString']])('throws for the missing branch %s', (shell) => {
    expect(() => selectLayoutForShell(definition(), shell)).toThrow(
      new Error(`Branch "${shell}" ausente ou invalido na definicao do sublayout.`),
    );
  });

  it('copies the optional members only when present and non-empty, and the branch capabilities', () => {
    const full = definition({
      access: { mode: 'public' },
      tenant: 'brisko',
      hostnames: ['pdv.brisko.com.br'],
      featureInputs: { orders: { a: 1 } },
      channel: 'pdv',
      shells: { desktop: branch('d', { capabilities: { cache: { use: 'cache-sqlite' } } }) } as SublayoutDefinition['shells'],
    });
    expect(selectLayoutForShell(full, 'desktop')).toEqual({
      mfeIds: ['a'],
      layout: full.shells.desktop,
      screenBucket: 'desktop',
      access: { mode: 'public' },
      tenant: 'brisko',
      hostnames: ['pdv.brisko.com.br'],
      featureInputs: { orders: { a: 1 } },
      channel: 'pdv',
      capabilities: { cache: { use: 'cache-sqlite' } },
    });
    const bare = selectLayoutForShell(definition({ tenant: '', hostnames: [], channel: '' }), 'web');
    expect(Object.keys(bare)).toEqual(['mfeIds', 'layout', 'screenBucket']);
  });
});
