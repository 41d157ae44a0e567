import { fireEvent, screen } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { mountNodes } from '../../../testing/schemaEngineMount';

describe('query controls in a slot', () => {
  it('a live query link points at the current path with its changed query and marks its pressed state', () => {
    const { container } = mountNodes(
      [{ type: 'query-link', toggle: { param: 'marca', value: 'x' }, label: 'X', ariaLabel: 'Marca X', pressed: true }],
      { path: '/busca?marca=x&marca=y' },
    );
    const link = container.querySelector('a') as HTMLAnchorElement;
    expect(link.getAttribute('href')).toBe('/busca?marca=y');
    expect([link.getAttribute('aria-label'), link.getAttribute('aria-pressed')]).toEqual(['Marca X', 'true']);
  });

  it('a range inside a draft edits only the draft; the URL changes when the apply link is pressed', () => {
    const { location } = mountNodes(
      [
        {
          type: 'query-draft',
          children: [
            { type: 'query-range', minParam: 'de', maxParam: 'ate', minLabel: 'De', maxLabel: 'Até', applyLabel: 'Filtrar', min: 0 },
            { type: 'query-link', toggle: { param: 'marca', value: 'x' }, label: 'Marca X' },
            { type: 'query-link', apply: true, label: 'Aplicar' },
          ],
        },
      ],
      { path: '/busca?de=5&page=2' },
    );
    const [from, to] = screen.getAllByRole('spinbutton') as HTMLInputElement[];
    expect([from.value, to.value, from.min]).toEqual(['5', '', '0']);
    fireEvent.change(from, { target: { value: ' 10 ' } });
    fireEvent.change(to, { target: { value: '90' } });
    fireEvent.click(screen.getByRole('button', { name: 'Filtrar' }));
    fireEvent.click(screen.getByRole('button', { name: 'Marca X' }));
    expect(location()).toBe('/busca?de=5&page=2');
    fireEvent.click(screen.getByText('Aplicar'));
    expect(location()).toBe('/busca?de=10&page=2&ate=90&marca=x');
  });

  it('a range without a draft navigates on Enter, deleting a parameter whose field is empty', () => {
    const { location } = mountNodes([{ type: 'query-range', minParam: 'de', maxParam: 'ate', minLabel: 'De', maxLabel: 'Até', applyLabel: 'Filtrar' }], {
      path: '/busca?de=1&ate=2',
    });
    const [from] = screen.getAllByRole('spinbutton') as HTMLInputElement[];
    fireEvent.change(from, { target: { value: '' } });
    fireEvent.keyDown(from, { key: 'Enter' });
    expect(location()).toBe('/busca?ate=2');
  });
});
