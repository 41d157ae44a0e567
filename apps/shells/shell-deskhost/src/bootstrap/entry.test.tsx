import { screen } from '@testing-library/react';
import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { FakeDeskhost } from '../testing/fakeDeskhost';
import { bootstrap } from './bootstrap';
import { describeEntryError, showEntryError } from './entryError';

beforeEach(() => {
  vi.spyOn(console, 'error').mockImplementation(() => undefined);
  vi.spyOn(console, 'log').mockImplementation(() => undefined);
});

afterEach(() => {
  vi.restoreAllMocks();
  document.body.innerHTML = '';
  document.title = '';
});

describe('describeEntryError', () => {
  it('names an error and shows its stack', () => {
    const error = new TypeError('x is not a function');
    expect(describeEntryError(error)).toEqual({
      title: 'Varnoq Shell (Deskhost) — ENTRY ERROR: TypeError: x is not a function',
      text: `Falha ao carregar o bootstrap do shell-deskhost:\n\n${error.stack}`,
    });
  });

  it('falls back to the message without a stack, and to the text of a value that is not an error', () => {
    const bare = Object.assign(new Error('sem pilha'), { name: 'ChunkLoadError' });
    bare.stack = '';
    expect(describeEntryError(bare)).toEqual({
      title: 'Varnoq Shell (Deskhost) — ENTRY ERROR: ChunkLoadError: sem pilha',
      text: 'Falha ao carregar o bootstrap do shell-deskhost:\n\nsem pilha',
    });
    expect(describeEntryError('rede caiu')).toEqual({
      title: 'Varnoq Shell (Deskhost) — ENTRY ERROR: rede caiu',
      text: 'Falha ao carregar o bootstrap do shell-deskhost:\n\nrede caiu',
    });
    expect(describeEntryError(Object.create(null)).title).toBe('Varnoq Shell (Deskhost) — ENTRY ERROR: [object Object]');
  });
});

describe('showEntryError', () => {
  it('logs, sets the title and appends the styled report', () => {
    const error = new Error('quebrou');
    showEntryError(error);
    expect(console.error).toHaveBeenCalledWith('[shell-deskhost] falha ao carregar ./index:', error);
    expect(document.title).toBe('Varnoq Shell (Deskhost) — ENTRY ERROR: Error: quebrou');
    const report = screen.getByTestId('entry-error');
    expect(report.tagName).toBe('PRE');
    expect(document.body.lastElementChild).toBe(report);
    expect(report.textContent).toBe(`Falha ao carregar o bootstrap do shell-deskhost:\n\n${error.stack}`);
    expect(report.style.whiteSpace).toBe('pre-wrap');
    expect(report.style.color).toBe('#dc2626');
  });
});

describe('bootstrap', () => {
  it('renders nothing and reports nothing without a root element', () => {
    const host = new FakeDeskhost();
    const uninstall = host.install();
    try {
      bootstrap();
      expect(document.body.innerHTML).toBe('');
      expect(console.error).not.toHaveBeenCalled();
      expect(host.calls).toEqual([]);
    } finally {
      uninstall();
    }
  });

  it('logs and mounts App on the root element', async () => {
    const host = new FakeDeskhost();
    host.handle('read_distribution', () => '[]');
    const uninstall = host.install();
    try {
      document.body.innerHTML = '<div id="root"></div>';
      await act(async () => bootstrap());
      expect(console.log).toHaveBeenCalledWith('[shell-deskhost] bootstrap(): montando React...');
      expect((await screen.findByTestId('distribution-error-message')).textContent).toBe('distribution.json inválido: não é um objeto');
    } finally {
      uninstall();
    }
  });
});
