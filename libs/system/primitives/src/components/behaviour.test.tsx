import { fireEvent, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { Button } from './Button';
import { Input } from './Input';
import { Link } from './Link';
import { drawerWidth } from './overlayGeometry';
import { RadioGroup } from './RadioGroup';
import { Select } from './Select';
import { SvgIcon } from './SvgIcon';
import { Text } from './Text';
import { View } from './View';

afterEach(() => vi.restoreAllMocks());

describe('View', () => {
  it.each([
    [{ borderWidth: 1, borderColor: 'red' }, 'solid'],
    [{ borderWidth: 1, borderStyle: 'dashed' }, 'dashed'],
    [{ borderWidth: '0px' }, ''],
  ])('style %j draws border style %j', (style, borderStyle) => {
    render(<View testID="v" style={style} />);
    expect(screen.getByTestId('v').style.borderStyle).toBe(borderStyle);
  });

  it('the same style object on many views draws each alike, and a style that is not an object is ignored', () => {
    const shared = { borderWidth: 2, color: 'red' };
    render(
      <>
        <View testID="a" style={shared} />
        <View testID="b" style={shared} />
        <View testID="c" style={'color: red' as never} />
        <Text testID="d" style={'color: red' as never} />
      </>,
    );
    for (const id of ['a', 'b']) expect([screen.getByTestId(id).style.borderStyle, screen.getByTestId(id).style.color]).toEqual(['solid', 'red']);
    expect([screen.getByTestId('c').style.display, screen.getByTestId('c').style.color]).toEqual(['flex', '']);
    expect(screen.getByTestId('d').style.color).toBe('');
  });

  it('a press reaches only the innermost pressable view, by click or keyboard', () => {
    const outer = vi.fn();
    const inner = vi.fn();
    render(
      <View onPress={outer}>
        <View testID="inner" onPress={inner} />
      </View>,
    );
    fireEvent.click(screen.getByTestId('inner'));
    fireEvent.keyDown(screen.getByTestId('inner'), { key: 'Enter' });
    expect([inner.mock.calls.length, outer.mock.calls.length]).toEqual([2, 0]);
  });

  it('pressed style lasts from pointer down to pointer leave; hover style while hovered', () => {
    render(<View testID="v" style={{ color: 'black' }} hoverStyle={{ color: 'blue' }} pressedStyle={{ borderWidth: 2 }} />);
    const view = screen.getByTestId('v');
    fireEvent.mouseEnter(view);
    expect(view.style.color).toBe('blue');
    fireEvent.pointerDown(view);
    expect(view.style.borderStyle).toBe('solid');
    fireEvent.pointerLeave(view);
    expect(view.style.borderStyle).toBe('');
    fireEvent.mouseLeave(view);
    expect(view.style.color).toBe('black');
  });
});

describe('Text', () => {
  it('an h2 clamped to two lines has no margin', () => {
    render(<Text testID="t" semanticTag="h2" numberOfLines={2}>Título</Text>);
    const text = screen.getByTestId('t');
    expect([text.tagName, text.style.margin, text.style.overflow]).toEqual(['H2', '0px', 'hidden']);
    expect(text.getAttribute('data-rn-number-of-lines')).toBe('2');
  });
});

describe('Button', () => {
  it('without a style draws no border, padding or background, and presses on click', () => {
    const onPress = vi.fn();
    render(<Button onPress={onPress}>Ok</Button>);
    const button = screen.getByRole('button', { name: 'Ok' });
    expect([button.getAttribute('type'), button.style.padding, button.style.borderStyle || button.style.border]).toEqual(['button', '0px', 'none']);
    fireEvent.click(button);
    expect(onPress).toHaveBeenCalledTimes(1);
  });
});

describe('Link', () => {
  it('an in-app target navigates through onPress, unless a modifier asks for the browser', () => {
    const onPress = vi.fn();
    render(<Link to="/caixa" onPress={onPress}>Caixa</Link>);
    const link = screen.getByRole('link', { name: 'Caixa' });
    expect(link.getAttribute('href')).toBe('/caixa');
    expect(fireEvent.click(link, { ctrlKey: true })).toBe(true);
    expect(onPress).not.toHaveBeenCalled();
    expect(fireEvent.click(link)).toBe(false);
    expect(onPress).toHaveBeenCalledTimes(1);
  });

  it('an external target opens apart from the shell', () => {
    render(<Link to="https://brisko.com.br">Site</Link>);
    const link = screen.getByRole('link', { name: 'Site' });
    expect([link.getAttribute('href'), link.getAttribute('rel'), link.getAttribute('target')]).toEqual([
      'https://brisko.com.br',
      'noopener noreferrer',
      '_blank',
    ]);
  });

  it.each(['javascript:alert(1)', ' javascript:alert(1)', '//evil.com', 'data:text/html,x'])(
    '%j draws an inert anchor that ignores its click and any href passed beside it, reported once',
    (to) => {
      const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
      const onPress = vi.fn();
      const { rerender } = render(<Link to={to} onPress={onPress} href={to}>Mau</Link>);
      rerender(<Link to={to} onPress={onPress} href={to}>Mau</Link>);
      const anchor = screen.getByText('Mau');
      expect(anchor.getAttribute('href')).toBeNull();
      expect(anchor.getAttribute('aria-disabled')).toBe('true');
      expect(fireEvent.click(anchor)).toBe(false);
      expect(onPress).not.toHaveBeenCalled();
      expect(warn).toHaveBeenCalledTimes(1);
    },
  );
});

describe('Input', () => {
  it.each([
    ['decimal', { type: 'text', inputmode: 'decimal', autocapitalize: null }],
    ['username', { type: 'text', inputmode: null, autocapitalize: 'off', autocorrect: 'off', spellcheck: 'false' }],
    ['password', { type: 'password', autocapitalize: 'off' }],
    [undefined, { type: 'text' }],
  ])('input type %j', (inputType, attributes) => {
    render(<Input testID="i" inputType={inputType} />);
    const input = screen.getByTestId('i');
    for (const [name, value] of Object.entries(attributes)) expect([name, input.getAttribute(name)]).toEqual([name, value]);
  });

  it('is controlled by value, reports each change, and carries the placeholder colour', () => {
    function Field() {
      const [text, setText] = useState('a');
      return <Input testID="i" value={text} onChangeText={setText} placeholderTextColor="#123456" />;
    }
    render(<Field />);
    const input = screen.getByTestId('i') as HTMLInputElement;
    fireEvent.change(input, { target: { value: 'ab' } });
    expect(input.value).toBe('ab');
    expect(input.style.getPropertyValue('--mfe-placeholder-color')).toBe('#123456');
  });
});

describe('Select', () => {
  const options = [
    { value: 'a', label: 'A' },
    { value: 'b', label: 'B' },
  ];

  it('a value matching no option shows the placeholder, in its colour, and picking reports the choice', () => {
    const onValueChange = vi.fn();
    render(<Select testID="s" value="x" options={options} placeholder="Escolha" placeholderTextColor="gray" onValueChange={onValueChange} />);
    const select = screen.getByTestId('s') as HTMLSelectElement;
    expect([select.value, select.selectedOptions[0]?.textContent, select.style.color]).toEqual(['', 'Escolha', 'gray']);
    expect(onValueChange).not.toHaveBeenCalled();
    fireEvent.change(select, { target: { value: 'b' } });
    expect(onValueChange).toHaveBeenCalledWith('b');
  });

  it('a matching value shows that option and no placeholder', () => {
    render(<Select testID="s" value="a" options={options} placeholder="Escolha" placeholderTextColor="gray" />);
    const select = screen.getByTestId('s') as HTMLSelectElement;
    expect([select.value, select.options.length, select.style.color]).toEqual(['a', 2, '']);
  });
});

describe('RadioGroup', () => {
  const options = [
    { value: 'a', label: 'A' },
    { value: 'b', label: 'B' },
  ];

  it('two groups without a name never share one, and a group keeps its name across renders', () => {
    const { rerender } = render(
      <>
        <RadioGroup testID="g1" options={options} value="a" />
        <RadioGroup testID="g2" options={options} value="b" />
      </>,
    );
    const nameOf = (id: string) => screen.getByTestId(id).querySelector('input')?.getAttribute('name');
    const first = nameOf('g1');
    expect(first).toMatch(/^radio-[0-9a-z]{6}$/);
    expect(nameOf('g2')).not.toBe(first);
    rerender(
      <>
        <RadioGroup testID="g1" options={options} value="b" />
        <RadioGroup testID="g2" options={options} value="b" />
      </>,
    );
    expect(nameOf('g1')).toBe(first);
    expect((screen.getAllByRole('radio', { name: 'B' }) as HTMLInputElement[]).map((radio) => radio.checked)).toEqual([true, true]);
  });

  it('choosing an option reports its value', () => {
    const onValueChange = vi.fn();
    render(<RadioGroup options={options} name="pagamento" onValueChange={onValueChange} />);
    fireEvent.click(screen.getByRole('radio', { name: 'B' }));
    expect(onValueChange).toHaveBeenCalledWith('b');
    expect(screen.getByRole('radio', { name: 'A' }).getAttribute('name')).toBe('pagamento');
  });
});

describe('SvgIcon', () => {
  it('one path without size is a 16 by 16 outline in the current colour', () => {
    render(<SvgIcon testID="i" d="M0 0L24 24" fillRule="evenodd" />);
    const svg = screen.getByTestId('i');
    expect(['width', 'height', 'fill', 'stroke', 'fill-rule'].map((name) => svg.getAttribute(name))).toEqual(['16', '16', 'none', 'currentColor', 'evenodd']);
    expect(svg.querySelectorAll('path')).toHaveLength(1);
  });
});

describe('drawer width', () => {
  it.each<[number | string, number | string]>([
    ['50%', 500],
    ['10%', 320],
    [2000, 1000],
    ['400px', 400],
    ['abc%', 320],
    ['30em', '30em'],
  ])('%j over a 1000-pixel main section is %j', (width, expected) => {
    expect(drawerWidth(width, 320, 1000)).toBe(expected);
  });
});
