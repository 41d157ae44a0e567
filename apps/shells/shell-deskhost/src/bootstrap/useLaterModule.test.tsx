import { act, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { laterModule, type LaterModule } from './laterModule';
import { useLaterModule } from './useLaterModule';

interface Greeting {
  text: string;
}

function Shows({ later }: { later: LaterModule<Greeting> }) {
  const state = useLaterModule(later);
  if (state.status === 'loading') return <p data-testid="waiting">…</p>;
  if (state.status === 'failed') return null;
  return <p data-testid="loaded">{state.module.text}</p>;
}

beforeEach(() => {
  vi.spyOn(console, 'error').mockImplementation(() => undefined);
});

afterEach(() => {
  vi.restoreAllMocks();
  document.body.innerHTML = '';
  document.title = '';
});

describe('laterModule', () => {
  it('imports once, however often it is asked, and answers the module synchronously after', async () => {
    const importModule = vi.fn(async () => ({ text: 'olá' }));
    const later = laterModule(importModule);
    expect(later.loaded()).toBeUndefined();
    const [first, second] = await Promise.all([later.load(), later.load()]);
    expect(first).toBe(second);
    expect(later.loaded()).toBe(first);
    expect(importModule).toHaveBeenCalledTimes(1);
  });
});

describe('useLaterModule', () => {
  it('leaves the first screen alone and loads the module after it has been painted', async () => {
    const importModule = vi.fn(async () => ({ text: 'olá' }));
    render(<Shows later={laterModule(importModule)} />);
    expect(screen.getByTestId('waiting')).toBeTruthy();
    expect(importModule).not.toHaveBeenCalled();
    expect((await screen.findByTestId('loaded')).textContent).toBe('olá');
    expect(importModule).toHaveBeenCalledTimes(1);
  });

  it('shows a module loaded before at once', async () => {
    const later = laterModule(async () => ({ text: 'de novo' }));
    await later.load();
    render(<Shows later={later} />);
    expect(screen.getByTestId('loaded').textContent).toBe('de novo');
  });

  it('reports a chunk that fails like a failed entry and shows nothing of it', async () => {
    const failure = Object.assign(new Error('Loading chunk 7 failed.'), { name: 'ChunkLoadError' });
    render(<Shows later={laterModule(() => Promise.reject(failure))} />);
    const report = await screen.findByTestId('entry-error');
    expect(report.textContent).toMatch(/^Falha ao carregar o bootstrap do shell-deskhost:\n\n/);
    expect(document.title).toBe('Varnoq Shell (Deskhost) — ENTRY ERROR: ChunkLoadError: Loading chunk 7 failed.');
    expect(console.error).toHaveBeenCalledWith('[shell-deskhost] falha ao carregar ./index:', failure);
    expect(screen.queryByTestId('waiting')).toBeNull();
    expect(screen.queryByTestId('loaded')).toBeNull();
  });

  it('drops a module that arrives after the component is gone', async () => {
    let resolve: (module: Greeting) => void = () => undefined;
    const later = laterModule(() => new Promise<Greeting>((done) => (resolve = done)));
    const view = render(<Shows later={later} />);
    await vi.waitFor(() => expect(resolve).not.toBe(undefined));
    await act(async () => {
      await new Promise((done) => setTimeout(done, 150));
    });
    view.unmount();
    await act(async () => resolve({ text: 'tarde' }));
    expect(later.loaded()).toEqual({ text: 'tarde' });
    expect(console.error).not.toHaveBeenCalled();
  });
});
