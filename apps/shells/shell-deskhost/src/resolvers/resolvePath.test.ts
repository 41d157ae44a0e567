import type { ScreenDefinition } from '@mfe/interface';
import { describe, expect, it } from 'vitest';
import type { MfeListEntry } from '../layout/slots/webSlotProps';
import { isExternalPath, resolvePath } from './resolvePath';

const entries: MfeListEntry[] = [
  { id: 'orders', label: 'Pedidos', remoteName: 'orders_remote' },
  { id: 'products', label: 'Produtos' },
  { id: 'ghost', label: 'Fantasma' },
];
const screens: ScreenDefinition[] = [
  { id: 'home', path: '/' },
  { id: 'other', path: '/outro', regions: { main: { slots: [{ component: 'feature-slot', variant: 'default', props: { featureId: 'nope' } }] } } },
  {
    id: 'orders',
    path: '/pedidos',
    regions: {
      header: { slots: [] },
      main: {
        slots: [{ component: 'split', variant: 'two-column', children: [{ component: 'feature-slot', variant: 'card', props: { featureId: ' orders ' } }] }],
      },
    },
  },
  { id: 'products', path: '/produtos', regions: { main: { slots: [{ component: 'functional-context', variant: 'default', props: { featureId: 'products' } }] } } },
  { id: 'orders-again', path: '/pedidos-2', regions: { main: { slots: [{ component: 'feature-slot', variant: 'default', props: { featureId: 'orders' } }] } } },
];

describe('resolvePath', () => {
  it.each<[string, unknown, string | undefined]>([
    ['a string unchanged', '/caixa?x=a b', '/caixa?x=a b'],
    ['home', { type: 'home' }, '/'],
    ['a route', { type: 'route', value: '/a' }, '/a'],
    ['a descriptor without type as a route', { value: '/b' }, '/b'],
    ['a non-object as an empty route', 5, undefined],
    ['an external address', { type: 'external', value: 'https://brisko.com.br' }, 'https://brisko.com.br'],
    ['a screen by id', { type: 'screen', value: 'products' }, '/produtos'],
    ['a screen by its id member', { type: 'screen', id: 'home' }, '/'],
    ['a screen key that is already a fragment', { type: 'screen', value: '#topo' }, '#topo'],
    ['a screen key that is already a path', { type: 'screen', value: '/x' }, '/x'],
    ['an unknown screen to its fallback', { type: 'screen', value: 'nope', fallback: '/f' }, '/f'],
    ['a feature nested in a container', { type: 'mfe', id: 'orders' }, '/pedidos'],
    ['a registry entry found by label', { type: 'mfe', value: 'Pedidos' }, '/pedidos'],
    ['a registry entry found by remote name', { type: 'mfe', value: 'orders_remote' }, '/pedidos'],
    ['a functional context', { type: 'mfe', id: 'products' }, '/produtos'],
    ['an entry no screen hosts to its fallback', { type: 'mfe', id: 'ghost', fallback: '/sem' }, '/sem'],
    ['an unknown entry to its fallback', { type: 'mfe', id: 'zzz', fallback: '/z' }, '/z'],
    ['an unknown type to its fallback', { type: 'modal', fallback: '/m' }, '/m'],
    ['an unknown type without fallback to nothing', { type: 'modal' }, undefined],
    ['a javascript: string to nothing', 'javascript:alert(1)', undefined],
    ['a disguised javascript: route to nothing', { type: 'route', value: ' java\tscript:alert(1)' }, undefined],
    ['a data: external address to nothing', { type: 'external', value: 'data:text/html,<script>1</script>' }, undefined],
    ['a javascript: fallback to nothing', { type: 'screen', value: 'nope', fallback: 'JavaScript:void(0)' }, undefined],
  ])('resolves %s', (_name, target, expected) => {
    expect(resolvePath(target, entries, screens)).toBe(expected);
  });

  it('works without entries or screens', () => {
    expect(resolvePath({ type: 'mfe', id: 'orders', fallback: '/f' }, undefined, null)).toBe('/f');
  });
});

describe('isExternalPath', () => {
  it.each([
    ['https://a.com', true],
    ['HTTP://a.com', true],
    ['http:/a.com', false],
    ['/https://a.com', false],
    ['mailto:a@b.c', false],
  ])('%s → %s', (text, expected) => {
    expect(isExternalPath(text)).toBe(expected);
  });
});

describe('resolvePath keeps only targets the link policy allows', () => {
  it.each([
    ['/caixa', '/caixa'],
    ['#topo', '#topo'],
    ['/a:b', '/a:b'],
    ['https://a.com/x', 'https://a.com/x'],
    ['?page=2', undefined],
    ['relativo/a', undefined],
    ['//a.com', undefined],
    ['/\\a.com', undefined],
    ['javascript:alert(1)', undefined],
    ['\u0001javascript:alert(1)', undefined],
    ['jav\nascript:alert(1)', undefined],
    ['vbscript:x', undefined],
    ['data:text/html,x', undefined],
    ['file:///etc/passwd', undefined],
    ['mailto:a@b.c', undefined],
  ])('%j → %j', (text, expected) => {
    expect(resolvePath(text, entries, screens)).toBe(expected);
    expect(resolvePath({ type: 'route', value: text }, entries, screens)).toBe(expected);
  });
});
