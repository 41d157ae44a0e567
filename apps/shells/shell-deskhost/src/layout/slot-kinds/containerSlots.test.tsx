import type { ScreenDefinition, SlotConfig } from '@mfe/interface';
import { screen } from '@testing-library/react';
import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { registerShellSlots } from './shellSlots';
import { labelSlot, regionOf, renderSlotLayout } from './slotTestLayout';

beforeAll(registerShellSlots);

function slot(component: string, variant: string, props: Record<string, unknown>, children: SlotConfig[] = []): SlotConfig {
  return { component, variant, props, children };
}

function labelsIn(element: Element | null): string[] {
  return [...(element?.querySelectorAll('[data-testid^="label-"]') ?? [])].map((el) => el.textContent ?? '');
}

afterEach(() => {
  vi.restoreAllMocks();
});

describe('split and stack', () => {
  it.each([
    ['two tracks as given', ['2fr', '1fr'], '2fr 1fr'],
    ['no columns: two equal ones', undefined, '1fr 1fr'],
    ['an empty list: two equal ones', [], '1fr 1fr'],
    ['tracks that are not text are skipped', [320, 'minmax(0, 2fr)'], 'minmax(0, 2fr)'],
  ])('split columns: %s', (_case, columns, expected) => {
    const { container } = renderSlotLayout({
      main: regionOf(slot('split', 'two-column', { columns, gap: '$theme.spacing.md', maxWidth: 1200 }, [labelSlot('a'), labelSlot('b')])),
    });
    const grid = screen.getByTestId('label-a').parentElement as HTMLElement;
    expect(grid.style.display).toBe('grid');
    expect(grid.style.gridTemplateColumns).toBe(expected);
    expect(grid.style.gap).toBe('12px');
    expect(grid.style.maxWidth).toBe('1200px');
    expect([grid.style.width, grid.style.marginLeft, grid.style.marginRight]).toEqual(['100%', 'auto', 'auto']);
    expect(labelsIn(container.querySelector('[data-layout-section="main"]'))).toEqual(['a', 'b']);
  });

  it('stack lays its children in one column; its own style wins over the layout defaults', () => {
    renderSlotLayout({
      sidebar: regionOf(slot('stack', 'vertical', { gap: 8, alignContent: 'start', style: { display: 'flex' } }, [labelSlot('x'), labelSlot('y')])),
    });
    const grid = screen.getByTestId('label-x').parentElement as HTMLElement;
    expect(grid.style.display).toBe('flex');
    expect(grid.style.gap).toBe('8px');
    expect(grid.style.alignContent).toBe('start');
    expect(screen.getByTestId('label-y').getAttribute('data-placement')).toBe('content');
  });

  it('hands the outlet to an mfe-container nested in a container, inside its styled block', () => {
    const screens: ScreenDefinition[] = [{ id: 'home', path: '/' }];
    renderSlotLayout(
      {
        main: regionOf(slot('stack', 'default', {}, [slot('mfe-container', 'full-bleed', { style: { padding: '$theme.spacing.sm' } })])),
      },
      { screens, path: '/nada', outlet: <div data-testid="outlet">Página não encontrada</div> },
    );
    const block = screen.getByTestId('outlet').parentElement as HTMLElement;
    expect(block.style.padding).toBe('8px');
  });
});

describe('desktop-chrome-container slot', () => {
  const chrome = (sections: unknown, children: SlotConfig[], extra: Record<string, unknown> = {}) =>
    slot('desktop-chrome-container', 'default', { sections, ...extra }, children);

  it('draws a sticky top band and a scrolling body, each with the children naming it', () => {
    const { container } = renderSlotLayout({
      main: regionOf(
        chrome(
          [
            { id: 'top', sticky: true, semanticTag: 'header' },
            { id: 'body', position: 'center', contentStyle: { gap: '$theme.spacing.sm' } },
          ],
          [labelSlot('busca', { sectionId: 'top' }), labelSlot('lista', { sectionId: 'body' }), labelSlot('total', { id: 'body' })],
          { stickyStyle: { background: '$theme.colors.surface' }, wrapperStyle: { minHeight: 0 } },
        ),
      ),
    });
    const inner = container.querySelector('[data-layout-section="main"] [data-layout-component="desktop-chrome-container"]') as HTMLElement;
    expect(inner.style.minHeight).toBe('0');
    const sticky = inner.querySelector('[data-layout-sticky]') as HTMLElement;
    expect([sticky.style.position, sticky.style.top, sticky.style.background]).toEqual(['sticky', '0px', '#FFFFFF']);
    expect(sticky.querySelector('header[data-layout-section="top"]')).not.toBeNull();
    expect(labelsIn(sticky)).toEqual(['busca']);
    const body = inner.querySelector('[data-layout-body-row] [data-layout-section="body"]') as HTMLElement;
    expect(body.style.overflow).toBe('auto');
    expect(labelsIn(body)).toEqual(['lista', 'total']);
    expect((body.querySelector('[data-layout-section-content]') as HTMLElement).style.gap).toBe('8px');
  });

  it('leaves out sections that are hidden, empty, unnamed, repeated or placed outside the five positions', () => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const { container } = renderSlotLayout({
      main: regionOf(
        chrome(
          [
            { id: 'a' },
            { id: 'hidden', hidden: true },
            { id: 'empty' },
            { id: 'middle', position: 'middle' },
            { id: '  ' },
            'b',
            { id: 'a', position: 'bottom' },
          ],
          [
            labelSlot('A', { sectionId: 'a' }),
            labelSlot('H', { sectionId: 'hidden' }),
            labelSlot('M', { sectionId: 'middle' }),
            labelSlot('orphan', { sectionId: 'nowhere' }),
          ],
        ),
      ),
    });
    const ids = [...container.querySelectorAll('[data-layout-section="main"] [data-layout-section]')].map((el) => el.getAttribute('data-layout-section'));
    expect(ids).toEqual(['a']);
    expect(labelsIn(container.querySelector('[data-layout-section="main"]'))).toEqual(['A']);
    expect(error.mock.calls.map(([text]) => text)).toEqual([
      "[shell-layout] desktop-chrome-container: id 'a' repetido; so a primeira entrada e desenhada.",
      '[shell-layout] desktop-chrome-container: secao \'middle\' com position "middle" fora do vocabulario (top, bottom, left, right, center); secao nao desenhada.',
    ]);
  });
});

describe('composite-hero slot', () => {
  it('fills each shown area with its children and leaves hidden or empty areas out of the grid', () => {
    const { container } = renderSlotLayout({
      heroBanner: regionOf(
        slot(
          'composite-hero',
          'optional',
          {
            areas: [
              { id: 'main', style: { gridArea: 'main' } },
              { id: 'side', hidden: '$screen.data.hideSide' },
              { id: 'off', hidden: true },
              { id: 'empty' },
            ],
            gridStyle: { gridTemplateColumns: '2fr 1fr', gap: '$theme.spacing.lg' },
            wrapperStyle: { background: '$theme.colors.primary' },
          },
          [labelSlot('banner', { areaId: 'main' }), labelSlot('promo', { id: 'side' }), labelSlot('never', { areaId: 'off' })],
        ),
      ),
    });
    const hero = container.querySelector('[data-layout-component="composite-hero"]') as HTMLElement;
    expect(hero.style.width).toBe('100%');
    expect(hero.style.background).toBe('#0B6E4F');
    const grid = hero.firstElementChild as HTMLElement;
    expect([grid.style.display, grid.style.gridTemplateColumns, grid.style.gap]).toEqual(['grid', '2fr 1fr', '16px']);
    const areas = [...grid.children].map((el) => [el.getAttribute('data-hero-area'), el.textContent]);
    expect(areas).toEqual([
      ['main', 'banner'],
      ['side', 'promo'],
    ]);
    expect((grid.firstElementChild as HTMLElement).style.gridArea).toContain('main');
    expect(screen.getByTestId('label-banner').getAttribute('data-placement')).toBe('bar');
  });
});
