import { describe, expect, it } from 'vitest';
import { hasStickyBottom, planEdgeSections, safeAreaPadding, sectionEdge, sectionStyle, sortBodySections } from './chromeLayout';
import type { DesktopChromeSection } from './desktopChromeSection';

const s = (id: string, extra: Partial<DesktopChromeSection> = {}): DesktopChromeSection => ({ id, content: id, ...extra });

describe('sectionEdge', () => {
  it.each([
    [undefined, 'top'],
    ['top', 'top'],
    ['bottom', 'bottom'],
    ['left', 'body'],
    ['center', 'body'],
    ['middle', 'body'],
  ])('puts position %s at the %s', (position, edge) => {
    expect(sectionEdge(s('x', { position }))).toBe(edge);
  });
});

describe('planEdgeSections', () => {
  it('opens one wrapper per sticky group at its first member, keeping member order', () => {
    const plan = planEdgeSections([
      s('topBar', { stickyGroup: 'chrome' }),
      s('promo'),
      s('header', { stickyGroup: 'chrome' }),
      s('alert', { sticky: true }),
    ]);
    expect(plan.map((item) => (item.kind === 'group' ? `group:${item.sections.map((m) => m.id).join('+')}` : `${item.kind}:${item.section.id}`))).toEqual([
      'group:topBar+header',
      'plain:promo',
      'sticky:alert',
    ]);
  });
});

describe('sortBodySections', () => {
  it('orders left, centre, right and counts unknown positions as centre', () => {
    const sorted = sortBodySections([s('r', { position: 'right' }), s('c', { position: 'center' }), s('u', { position: 'middle' }), s('l', { position: 'left' })]);
    expect(sorted.map((section) => section.id)).toEqual(['l', 'c', 'u', 'r']);
  });
});

describe('hasStickyBottom', () => {
  it.each([
    ['a sticky bottom section', [s('b', { position: 'bottom', sticky: true })], true],
    ['a bottom sticky group', [s('b', { position: 'bottom', stickyGroup: 'g' })], true],
    ['a plain bottom section', [s('b', { position: 'bottom' })], false],
    ['a sticky top section only', [s('t', { sticky: true })], false],
  ])('is told by %s', (_name, sections, expected) => {
    expect(hasStickyBottom(sections)).toBe(expected);
  });
});

describe('safeAreaPadding', () => {
  it.each([
    ['no padding', undefined, 'env(safe-area-inset-bottom, 0px)'],
    ['a numeric padding in pixels', { paddingBottom: 8 }, 'calc(8px + env(safe-area-inset-bottom, 0px))'],
    ['a padding with its unit', { paddingBottom: '1rem' }, 'calc(1rem + env(safe-area-inset-bottom, 0px))'],
  ])('adds the inset to %s', (_name, style, expected) => {
    expect(safeAreaPadding(style)).toEqual({ paddingBottom: expected });
  });
});

describe('sectionStyle', () => {
  it.each<[string, Partial<DesktopChromeSection>, boolean, Record<string, unknown>]>([
    ['a top section', {}, false, { display: 'flex', flexDirection: 'column', flexShrink: 0 }],
    ['a top section with flex', { flex: 2 }, false, { display: 'flex', flexDirection: 'column', flex: 2, minHeight: 0, flexShrink: 0 }],
    ['a side section', { position: 'left' }, false, { display: 'flex', flexDirection: 'column', overflow: 'auto', flexShrink: 0 }],
    ['the centre', { position: 'center' }, false, { display: 'flex', flexDirection: 'column', flex: 1, minHeight: 0, overflow: 'auto' }],
    ['the centre with its own flex', { position: 'center', flex: 3 }, false, { display: 'flex', flexDirection: 'column', flex: 3, minHeight: 0, overflow: 'auto' }],
    [
      'its own style last, then the safe area',
      { position: 'bottom', style: { display: 'grid', paddingBottom: 4 } },
      true,
      { display: 'grid', flexDirection: 'column', flexShrink: 0, paddingBottom: 'calc(4px + env(safe-area-inset-bottom, 0px))' },
    ],
  ])('styles %s', (_name, extra, touchesBottomEdge, expected) => {
    expect(sectionStyle(s('x', extra), touchesBottomEdge)).toEqual(expected);
  });
});
