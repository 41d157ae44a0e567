import { describe, expect, it } from 'vitest';
import { rnToDomProps } from './rnToDomProps';
import { semanticTag } from './semanticTag';

describe('rnToDomProps', () => {
  it('renames the React-Native names, drops undefined values and passes the rest', () => {
    const onFocus = () => {};
    expect(
      rnToDomProps({
        testID: 't',
        accessibilityLabel: 'Fechar',
        accessibilityRole: 'dialog',
        accessibilityHint: 'dica',
        accessibilityLiveRegion: 'polite',
        numberOfLines: 2,
        title: 'x',
        onFocus,
        hidden: undefined,
      }),
    ).toEqual({
      'data-testid': 't',
      'aria-label': 'Fechar',
      role: 'dialog',
      'aria-describedby': 'dica',
      'aria-live': 'polite',
      'data-rn-number-of-lines': 2,
      title: 'x',
      onFocus,
    });
  });

  it('drops markup injection and handlers written as text', () => {
    expect(
      rnToDomProps({
        dangerouslySetInnerHTML: { __html: '<img src=x onerror=alert(1)>' },
        onClick: 'alert(1)',
        onclick: 'alert(1)',
        onMouseOver: { toString: () => 'alert(1)' },
        'data-x': 'ok',
      }),
    ).toEqual({ 'data-x': 'ok' });
  });
});

describe('semanticTag', () => {
  it.each([
    ['section', 'section'],
    ['h1', 'h1'],
    ['Section', 'div'],
    ['h1 onclick', 'div'],
    ['iframe', 'div'],
    ['script', 'div'],
    ['object', 'div'],
    ['embed', 'div'],
    ['base', 'div'],
    ['form', 'div'],
    ['a', 'div'],
    ['input', 'div'],
    ['x-widget', 'div'],
    [undefined, 'div'],
    [7, 'div'],
  ])('%j is drawn as %s', (tag, element) => {
    expect(semanticTag(tag, 'div')).toBe(element);
  });
});
