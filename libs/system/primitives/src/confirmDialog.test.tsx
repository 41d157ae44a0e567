import { ConfirmProvider, PlatformProvider, ThemeProvider, useConfirm, type ConfirmFunction, type DesignTokens, type IPlatform } from '@mfe/interface';
import { act, fireEvent, render, screen } from '@testing-library/react';
import type { ReactNode } from 'react';
import { describe, expect, it } from 'vitest';
import { webPrimitives } from './webPrimitives';

// The confirmation dialog is drawn with the platform's primitives: these are the real ones.
const platform = { ...webPrimitives } as unknown as IPlatform;

function mount(children?: ReactNode, tokens?: DesignTokens) {
  let confirm: ConfirmFunction | undefined;
  function Grab() {
    confirm = useConfirm();
    return null;
  }
  const tree = (
    <ConfirmProvider>
      <Grab />
      {children}
    </ConfirmProvider>
  );
  const view = render(<PlatformProvider platform={platform}>{tokens ? <ThemeProvider tokens={tokens}>{tree}</ThemeProvider> : tree}</PlatformProvider>);
  return { ...view, ask: (options: Parameters<ConfirmFunction>[0]) => confirm!(options) };
}

const tokens = {
  colors: { primary: '#112233', onPrimary: '#ffffff', surface: '#fafafa', text: '#101010', textSecondary: '#555555', error: '#aa0000' },
  typography: { fontFamilyBody: 'Inter', fontSizeSm: 13, fontSizeLg: 18, fontWeightBold: 700, fontWeightMedium: 500 },
  spacing: { xs: 2, sm: 6, lg: 14, xl: 20 },
  borders: { radiusMd: 6, radiusLg: 10, widthThin: 1, colorDefault: '#dddddd' },
  shadows: { lg: 'none' },
  dialog: { dangerButton: { background: '#ff0000' } },
} as unknown as DesignTokens;

describe('ConfirmProvider', () => {
  it('shows the title and body lines and the default labels; confirming resolves true and removes the dialog', async () => {
    const { ask } = mount();
    let answer: Promise<boolean> | undefined;
    act(() => {
      answer = ask({ message: 'Cancelar venda?\nOs itens voltam ao estoque.' });
    });
    expect(screen.getByRole('heading').textContent).toBe('Cancelar venda?');
    expect(screen.getByText('Os itens voltam ao estoque.').tagName).toBe('P');
    expect(screen.getAllByRole('button').map((button) => button.textContent)).toEqual(['Cancelar', 'Confirmar']);
    act(() => fireEvent.click(screen.getByRole('button', { name: 'Confirmar' })));
    await expect(answer).resolves.toBe(true);
    expect(screen.queryByTestId('confirm-dialog')).toBeNull();
  });

  it('keeps one pending request: a second one answers the first with false and shows its own message', async () => {
    const { ask } = mount();
    let first: Promise<boolean> | undefined;
    let second: Promise<boolean> | undefined;
    act(() => {
      first = ask({ message: 'Primeira' });
    });
    act(() => {
      second = ask({ message: 'Segunda', confirmLabel: 'Sim', cancelLabel: 'Não' });
    });
    await expect(first).resolves.toBe(false);
    expect(screen.getAllByTestId('confirm-dialog')).toHaveLength(1);
    expect(screen.getByRole('heading').textContent).toBe('Segunda');
    act(() => fireEvent.click(screen.getByRole('button', { name: 'Não' })));
    await expect(second).resolves.toBe(false);
  });

  it.each([
    ['Enter', true],
    ['Escape', false],
  ])('%s answers %s', async (key, expected) => {
    const { ask } = mount();
    let answer: Promise<boolean> | undefined;
    act(() => {
      answer = ask({ message: 'Teclado' });
    });
    act(() => fireEvent.keyDown(document.body, { key }));
    await expect(answer).resolves.toBe(expected);
    expect(screen.queryByTestId('confirm-dialog')).toBeNull();
  });

  it('Enter on the focused cancel button cancels', async () => {
    const { ask } = mount();
    let answer: Promise<boolean> | undefined;
    act(() => {
      answer = ask({ message: 'Teclado' });
    });
    const cancel = screen.getByRole('button', { name: 'Cancelar' });
    act(() => {
      fireEvent.keyDown(cancel, { key: 'Enter' });
      fireEvent.click(cancel);
    });
    await expect(answer).resolves.toBe(false);
  });

  it('dismissing the backdrop answers false, and so does unmounting the provider', async () => {
    const { ask, unmount } = mount();
    let dismissed: Promise<boolean> | undefined;
    act(() => {
      dismissed = ask({ message: 'Fora' });
    });
    act(() => fireEvent.click(document.querySelector('[data-overlay-backdrop]')!));
    await expect(dismissed).resolves.toBe(false);
    let orphaned: Promise<boolean> | undefined;
    act(() => {
      orphaned = ask({ message: 'Órfã' });
    });
    unmount();
    await expect(orphaned).resolves.toBe(false);
  });

  it('danger tone draws the confirm button in the danger colours; the theme dialog block wins over the derived values', () => {
    const { ask } = mount(undefined, tokens);
    act(() => {
      void ask({ message: 'Excluir?', tone: 'danger', confirmLabel: 'Excluir' });
    });
    const confirm = screen.getByRole('button', { name: 'Excluir' });
    const cancel = screen.getByRole('button', { name: 'Cancelar' });
    expect([confirm.style.background, confirm.style.color, confirm.style.fontWeight]).toEqual(['#ff0000', '#ffffff', '700']);
    expect([cancel.style.borderStyle, cancel.style.color]).toEqual(['solid', '#101010']);
    expect(screen.getByTestId('confirm-dialog').style.background).toBe('#fafafa');
    expect(screen.getByRole('heading').style.fontFamily).toBe('Inter');
  });

  it('without a theme the fixed dark palette draws it; the default tone uses the confirm colour', () => {
    const { ask } = mount();
    act(() => {
      void ask({ message: 'Sem tema' });
    });
    expect(screen.getByTestId('confirm-dialog').style.background).toBe('#1d1f27');
    expect(screen.getByRole('button', { name: 'Confirmar' }).style.background).toBe('#4f6bed');
  });
});
