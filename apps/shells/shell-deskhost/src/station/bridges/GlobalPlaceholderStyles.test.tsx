import { render } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { GlobalPlaceholderStyles, placeholderRule } from './GlobalPlaceholderStyles';

type Colors = Parameters<typeof placeholderRule>[0]['colors'];
const colors = (c: Partial<Colors>) => ({ colors: { text: '#111111', ...c } as Colors });

afterEach(() => {
  document.head.querySelectorAll('style').forEach((s) => s.remove());
});

describe('placeholderRule', () => {
  it.each([
    ['textMuted first', { textMuted: '#999999', textSecondary: '#666666' }, '#999999'],
    ['then textSecondary', { textSecondary: '#666666' }, '#666666'],
    ['then text', {}, '#111111'],
    ['past a muted colour that is not one', { textMuted: 'url(https://x/a)', textSecondary: '#666666' }, '#666666'],
    ['past every colour that is not one', { textMuted: 'red}', textSecondary: 'x{', text: ';' }, 'GrayText'],
  ])('falls back to %s', (_case, given, fallback) => {
    expect(placeholderRule(colors(given))).toBe(
      `input::placeholder, textarea::placeholder { color: var(--mfe-placeholder-color, ${fallback}); opacity: 1; }`,
    );
  });
});

describe('GlobalPlaceholderStyles', () => {
  it('renders one marked style element with the page nonce and follows token changes', () => {
    const pageStyle = document.createElement('style');
    pageStyle.setAttribute('nonce', 'abc123');
    document.head.append(pageStyle);
    const { container, rerender } = render(<GlobalPlaceholderStyles tokens={colors({ textMuted: '#999999' })} />);
    const styles = container.querySelectorAll('style[data-shell-placeholder]');
    expect(styles).toHaveLength(1);
    expect(styles[0].getAttribute('nonce')).toBe('abc123');
    expect(styles[0].textContent).toContain('#999999');
    rerender(<GlobalPlaceholderStyles tokens={colors({ textSecondary: '#666666' })} />);
    expect(container.querySelector('style[data-shell-placeholder]')?.textContent).toContain('#666666');
  });
});

describe('GlobalPlaceholderStyles with a hostile theme', () => {
  it('writes no rule of the theme into the sheet, and reports the value once', () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    const hostile = 'red;} input[value^="a"]{background:url(https://x/a)} x{';
    const tokens = colors({ textMuted: hostile, textSecondary: '#666666' });
    const { container, rerender } = render(<GlobalPlaceholderStyles tokens={tokens} />);
    rerender(<GlobalPlaceholderStyles tokens={{ ...tokens }} />);
    const sheet = container.querySelector('style[data-shell-placeholder]')?.textContent;
    expect(sheet).toBe(
      'input::placeholder, textarea::placeholder { color: var(--mfe-placeholder-color, #666666); opacity: 1; }',
    );
    expect(warn.mock.calls).toEqual([
      ['[placeholder-style] colors.textMuted is not a colour; using the next one:', JSON.stringify(hostile)],
    ]);
    warn.mockRestore();
  });
});
