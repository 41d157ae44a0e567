import { render, screen } from '@testing-library/react';
import type { ComponentType } from 'react';
import { describe, expect, it } from 'vitest';
import { webPrimitives } from './webPrimitives';

const ADAPTED = { testID: 'p', accessibilityLabel: 'Rótulo', accessibilityHint: 'dica', dangerouslySetInnerHTML: { __html: '<b>x</b>' }, onClick: 'alert(1)' };
const adaptedAttributes = { 'data-testid': 'p', 'aria-label': 'Rótulo', 'aria-describedby': 'dica' };

/** Each primitive with minimal properties: the element it draws and the role assistive technology sees. */
const CASES: Array<[name: keyof typeof webPrimitives, props: Record<string, unknown>, element: string, role: string | null]> = [
  ['View', {}, 'div', null],
  ['View', { onPress: () => {} }, 'div', 'button'],
  ['View', { semanticTag: 'nav' }, 'nav', null],
  ['Text', {}, 'span', null],
  ['Text', { semanticTag: 'h2' }, 'h2', null],
  ['Button', { children: 'Ok' }, 'button', null],
  ['Link', { to: '/caixa', children: 'Caixa' }, 'a', null],
  ['Input', {}, 'input', null],
  ['Input', { multiline: true }, 'textarea', null],
  ['Select', { options: [{ value: 'a', label: 'A' }] }, 'select', null],
  ['Checkbox', {}, 'input', null],
  ['RadioGroup', { options: [{ value: 'a', label: 'A' }] }, 'span', 'radiogroup'],
  ['Image', { src: 'data:image/gif;base64,R0lGODlhAQABAAAAACw=' }, 'img', null],
  ['ScrollView', {}, 'div', null],
  ['SvgIcon', { d: 'M0 0h24' }, 'svg', null],
  ['StyleSheet', { css: '.x{}' }, 'style', null],
  ['Draggable', { dragId: 'd' }, 'div', null],
  ['DropZone', { zoneId: 'z' }, 'div', null],
];

describe('every primitive draws its element and adapts its properties', () => {
  it.each(CASES)('%s %j', (name, props, element, role) => {
    const Primitive = webPrimitives[name] as ComponentType<Record<string, unknown>>;
    render(<Primitive {...props} {...ADAPTED} />);
    const drawn = screen.getByTestId('p');
    expect(drawn.tagName.toLowerCase()).toBe(element);
    expect(drawn.getAttribute('role')).toBe(role);
    for (const [attribute, value] of Object.entries(adaptedAttributes)) expect(drawn.getAttribute(attribute)).toBe(value);
    expect(drawn.getAttribute('onclick')).toBeNull();
    expect(drawn.innerHTML).not.toContain('<b>x</b>');
  });

  it('the accessibility role given by data wins for a view', () => {
    render(<webPrimitives.View testID="v" accessibilityRole="region" />);
    expect(screen.getByTestId('v').getAttribute('role')).toBe('region');
  });

  it('the contract-only properties never reach the element', () => {
    render(<webPrimitives.View testID="v" nativeID="n" onLayout={() => {}} numberOfLines={2} />);
    const view = screen.getByTestId('v');
    expect(view.getAttribute('nativeid')).toBeNull();
    expect(view.getAttribute('data-rn-number-of-lines')).toBe('2');
  });

  it('the set is exactly the web primitives, without the optional parts', () => {
    expect(Object.keys(webPrimitives).sort()).toEqual(
      ['Button', 'Checkbox', 'Draggable', 'DropZone', 'FilePicker', 'Image', 'Input', 'InView', 'Link', 'Overlay', 'RadioGroup', 'ScrollView', 'Select', 'StyleSheet', 'SvgIcon', 'Text', 'View'].sort(),
    );
  });

  it('a file picker is a plain button with a hidden file input', () => {
    render(<webPrimitives.FilePicker label="Foto" accept="image/*" source="camera" />);
    const button = screen.getByRole('button', { name: 'Foto' });
    const input = button.parentElement?.querySelector('input[type="file"]');
    expect(input?.getAttribute('accept')).toBe('image/*');
    expect(input?.getAttribute('capture')).toBe('environment');
  });
});
