import type { DesignTokens } from '@mfe/interface';
import { ThemeProvider } from '@mfe/interface';
import { act, fireEvent, render, screen, within } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { ShellErrorProvider } from './ShellErrorProvider';
import { ShellFatalLayer } from './ShellFatalLayer';
import { ShellThemedMessageStack } from './ShellThemedMessageStack';
import { toastAppearance } from './toastAppearance';
import type { ShellErrorContextValue } from './types';
import { useShellErrors } from './useShellErrors';

const tokens = {
  colors: { surface: '#ffffff', text: '#111111', textSecondary: '#666666', primary: '#0000ff', error: '#ff0000', success: '#00aa00' },
  typography: { fontFamilyBody: 'Inter', fontSizeSm: 13, fontSizeLg: 19, lineHeightBase: 1.4 },
  spacing: { xs: 4, sm: 6, md: 12, lg: 20, xl: 28, xxl: 40 },
  borders: { widthNormal: 2, radiusMd: 10 },
  shadows: { sm: 's', md: '0 2px 4px black', lg: 'l' },
} as unknown as DesignTokens;

function renderStack(offsetTop?: number) {
  let errors: ShellErrorContextValue | undefined;
  function Capture() {
    errors = useShellErrors();
    return null;
  }
  render(
    <ShellErrorProvider>
      <Capture />
      <ShellFatalLayer shellLabel="label" primaryActionLabel="Recarregar janela" onPrimaryAction={() => undefined} />
      <ThemeProvider tokens={tokens}>
        <ShellThemedMessageStack offsetTop={offsetTop} />
      </ThemeProvider>
    </ShellErrorProvider>,
  );
  return () => errors!;
}

describe('ShellThemedMessageStack', () => {
  it('renders nothing without toasts', () => {
    renderStack();
    expect(screen.queryByTestId('shell-toast-stack')).toBeNull();
  });

  it('stacks toasts at the top right with the theme tokens, above the fatal layer', () => {
    const errors = renderStack(40);
    act(() => {
      errors().setFatal({ title: 'fatal', message: 'm' });
      errors().pushToast({ level: 'error', title: 'MFE: orders', message: 'crashed' });
      errors().pushToast({ level: 'info', message: 'later' });
    });

    const stack = screen.getByTestId('shell-toast-stack');
    expect(stack.style).toMatchObject({ position: 'fixed', top: '52px', left: '12px', right: '12px', gap: '6px', pointerEvents: 'none' });
    expect(Number(stack.style.zIndex)).toBeGreaterThan(Number(screen.getByTestId('shell-fatal-layer').style.zIndex));

    const card = screen.getByTestId('shell-toast-error');
    expect(card.style).toMatchObject({
      maxWidth: '380px',
      pointerEvents: 'auto',
      background: '#ffffff',
      fontFamily: 'Inter',
      fontSize: '13px',
      lineHeight: '1.4',
      boxShadow: '0 2px 4px black',
      borderLeft: '2px solid #ff0000',
      borderRadius: '10px',
      padding: '6px 28px 6px 6px',
    });
    expect(within(card).getByTestId('shell-toast-title').textContent).toBe('MFE: orders');
    expect(within(card).getByTestId('shell-toast-body').textContent).toBe('crashed');
    expect(within(screen.getByTestId('shell-toast-info')).queryByTestId('shell-toast-title')).toBeNull();
    expect(screen.getAllByTestId('shell-toast-body').map((body) => body.textContent)).toEqual(['crashed', 'later']);
  });

  it('closes a toast with its "Fechar" button', () => {
    const errors = renderStack();
    act(() => {
      errors().pushToast({ level: 'warning', message: 'w' });
    });
    const close = within(screen.getByTestId('shell-toast-warning')).getByRole('button', { name: 'Fechar' });
    expect(close.textContent).toBe('×');
    expect(close.style).toMatchObject({ minWidth: '28px', minHeight: '28px', fontSize: '19px', background: 'transparent' });
    fireEvent.click(close);
    expect(screen.queryByTestId('shell-toast-stack')).toBeNull();
    expect(errors().toasts).toEqual([]);
  });
});

describe('toastAppearance accent colours', () => {
  const full = { error: '#e00', accent: '#a00', secondary: '#500', primary: '#00f', success: '#0a0' };
  it.each<[string, Record<string, string>, string]>([
    ['error', full, '#e00'],
    ['error', { accent: '#a00', secondary: '#500', primary: '#00f' }, '#a00'],
    ['error', { secondary: '#500', primary: '#00f' }, '#500'],
    ['error', { primary: '#00f' }, '#00f'],
    ['warning', full, '#a00'],
    ['warning', { secondary: '#500', primary: '#00f', error: '#e00' }, '#500'],
    ['success', full, '#0a0'],
    ['success', { primary: '#00f', accent: '#a00' }, '#00f'],
    ['info', full, '#00f'],
    ['debug', full, '#00f'],
    ['error', { error: '', primary: '#00f' }, '#00f'],
  ])('%s with %j → %s', (level, colors, expected) => {
    expect(toastAppearance({ colors } as unknown as DesignTokens).accent(level)).toBe(expected);
  });

  it('falls back to documented values for a theme missing groups', () => {
    const look = toastAppearance({ colors: { primary: '#00f' } } as unknown as DesignTokens);
    expect(look).toMatchObject({ spacingMd: 16, spacingSm: 8, fontSizeSm: 14, borderWidth: 3 });
    expect(toastAppearance(null).accent('error')).toBe('#2563eb');
  });
});
