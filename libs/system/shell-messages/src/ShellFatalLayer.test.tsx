import { act, fireEvent, render, screen } from '@testing-library/react';
import { useEffect } from 'react';
import { describe, expect, it, vi } from 'vitest';
import { ShellErrorProvider } from './ShellErrorProvider';
import { ShellFatalLayer } from './ShellFatalLayer';
import type { ShellErrorContextValue, ShellFatalState } from './types';
import { useShellErrors } from './useShellErrors';

function renderLayer(fatal: ShellFatalState | null, onPrimaryAction = vi.fn()) {
  let errors: ShellErrorContextValue | undefined;
  function Raise() {
    errors = useShellErrors();
    const { setFatal } = errors;
    useEffect(() => setFatal(fatal), [setFatal]);
    return null;
  }
  render(
    <ShellErrorProvider>
      <Raise />
      <ShellFatalLayer
        shellLabel="Shell desktop (Deskhost)"
        primaryActionLabel="Recarregar janela"
        onPrimaryAction={onPrimaryAction}
      />
    </ShellErrorProvider>,
  );
  return { onPrimaryAction, errors: () => errors! };
}

describe('ShellFatalLayer', () => {
  it('renders nothing without a fatal error', () => {
    renderLayer(null);
    expect(screen.queryByTestId('shell-fatal-layer')).toBeNull();
  });

  it('covers the window with fixed colours that need no theme', () => {
    renderLayer({ title: 'Falha ao iniciar o shell', message: 'sem rede' });
    const layer = screen.getByTestId('shell-fatal-layer');
    expect(layer.style).toMatchObject({
      position: 'fixed',
      zIndex: '100000',
      background: '#0f172a',
      color: '#f1f5f9',
      padding: '32px',
      boxSizing: 'border-box',
    });
    expect(layer.style.fontFamily).toMatch(/^system-ui, -apple-system, "?Segoe UI"?, sans-serif$/);
    const title = screen.getByRole('heading', { name: 'Falha ao iniciar o shell' });
    expect(title.style).toMatchObject({ fontSize: '22px', fontWeight: '700', marginBottom: '16px', maxWidth: '520px' });
    expect(screen.getByText('sem rede').style).toMatchObject({ fontSize: '15px', lineHeight: '1.5', color: '#e2e8f0' });
  });

  it('without a hint shows the shell label alone, 20 below the message', () => {
    renderLayer({ title: 't', message: 'm' });
    expect(screen.queryByTestId('shell-fatal-hint')).toBeNull();
    const label = screen.getByTestId('shell-fatal-label');
    expect(label.textContent).toBe('Shell desktop (Deskhost)');
    expect(label.style).toMatchObject({ marginTop: '20px', fontSize: '13px', color: '#94a3b8' });
    expect(label.style.opacity).toBe('');
  });

  it('with a hint shows the hint with its line breaks, then the label 8 below at 0.85 opacity', () => {
    renderLayer({ title: 't', message: 'm', hint: 'tenant: t1\ntema: dark' });
    const hint = screen.getByTestId('shell-fatal-hint');
    const label = screen.getByTestId('shell-fatal-label');
    expect(hint.textContent).toBe('tenant: t1\ntema: dark');
    expect(hint.style).toMatchObject({ marginTop: '20px', whiteSpace: 'pre-wrap' });
    expect(hint.compareDocumentPosition(label) & Node.DOCUMENT_POSITION_FOLLOWING).toBeTruthy();
    expect(label.style).toMatchObject({ marginTop: '8px', opacity: '0.85' });
  });

  it('calls the action from its only button, and disappears when cleared', () => {
    const { onPrimaryAction, errors } = renderLayer({ key: 'registry', title: 't', message: 'm' });
    const button = screen.getByRole('button', { name: 'Recarregar janela' });
    expect(button.style).toMatchObject({ marginTop: '28px', padding: '10px 20px', borderRadius: '8px', cursor: 'pointer' });
    fireEvent.click(button);
    expect(onPrimaryAction).toHaveBeenCalledTimes(1);

    act(() => errors().clearFatalIfKey('registry'));
    expect(screen.queryByTestId('shell-fatal-layer')).toBeNull();
  });
});
