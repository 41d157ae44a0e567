import { fireEvent, render } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import './registerCoreSchemaNodes';
import type { SchemaNode } from '../model/schemaTypes';
import { renderSchemaNodes } from '../render/renderSchemaNodes';
import { testContext } from '../tests/renderDocument';

afterEach(() => vi.restoreAllMocks());

const drawer: SchemaNode = {
  type: 'disclosure',
  mode: 'drawer',
  label: 'Menu',
  backdropStyle: { opacity: 0.5 },
  content: [
    {
      type: 'collection',
      items: [
        { label: 'Vendas', path: '/vendas' },
        { label: 'Ajuda', path: '/ajuda' },
      ],
    },
  ],
};

function mount(node: SchemaNode) {
  const push = vi.fn();
  const back = vi.fn();
  const { container } = render(<>{renderSchemaNodes([node], testContext({ navigation: { push, replace: vi.fn(), back } }), 'd')}</>);
  const byText = (text: string) => [...container.querySelectorAll('span')].find((span) => span.textContent === text)?.parentElement;
  const backdrop = () =>
    [...container.querySelectorAll<HTMLElement>('[data-style]')].find((element) => element.getAttribute('data-style')!.includes('"position":"absolute"')) ?? null;
  return { container, push, back, byText, backdrop };
}

describe('disclosure', () => {
  it('a drawer opens from its trigger and closes when its backdrop is pressed', () => {
    const view = mount(drawer);
    expect(view.container.textContent).toBe('Menu');
    fireEvent.click(view.byText('Menu')!);
    expect(view.container.textContent).toBe('MenuVendasAjuda');
    fireEvent.click(view.backdrop()!);
    expect(view.container.textContent).toBe('Menu');
  });

  it('closes when a link inside it navigates; an inline panel toggles from its trigger', () => {
    const view = mount({ ...drawer, defaultOpen: true });
    fireEvent.click(view.byText('Ajuda')!);
    expect(view.push).toHaveBeenCalledWith('/ajuda');
    expect(view.container.textContent).toBe('Menu');

    const inline = mount({ type: 'disclosure', label: 'Mais', defaultOpen: true, content: [{ type: 'text', value: 'dentro' }] });
    expect(inline.backdrop()).toBeNull();
    expect(inline.container.textContent).toBe('Maisdentro');
    fireEvent.click(inline.byText('Mais')!);
    expect(inline.container.textContent).toBe('Mais');
  });
});
