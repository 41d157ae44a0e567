import { ShellErrorProvider, useShellErrors } from '@mfe/shell-messages';
import { act, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { describe, expect, it, vi } from 'vitest';
import { ShellMfeErrorBoundary } from './ShellMfeErrorBoundary';

function Toasts() {
  const { toasts } = useShellErrors();
  return <output>{toasts.map((toast) => `${toast.level}|${toast.title}|${toast.message}`).join('\n')}</output>;
}

function Faulty({ fault }: { fault: unknown }): never {
  throw fault;
}

describe('ShellMfeErrorBoundary', () => {
  it.each<[string, string | undefined, unknown, string]>([
    ['labelled error', 'Vendas', new Error('quebrou'), 'error|MFE: Vendas|quebrou'],
    ['unlabelled error', undefined, new Error('quebrou'), 'error|Micro frontend|quebrou'],
    ['thrown text', 'Vendas', 'texto lançado', 'error|MFE: Vendas|texto lançado'],
  ])('reports a %s once and renders nothing from then on', (_case, label, fault, toast) => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    let rerender: () => void = () => undefined;
    function Screen() {
      const [, setTick] = useState(0);
      rerender = () => setTick((tick) => tick + 1);
      return (
        <>
          <ShellMfeErrorBoundary label={label}>
            <Faulty fault={fault} />
          </ShellMfeErrorBoundary>
          <p>vizinho</p>
        </>
      );
    }
    render(
      <ShellErrorProvider>
        <Screen />
        <Toasts />
      </ShellErrorProvider>,
    );
    act(() => rerender());
    expect(screen.getByRole('status').textContent).toBe(toast);
    expect(screen.getByText('vizinho')).toBeTruthy();
  });
});
