import { ShellErrorProvider, useShellErrors } from '@mfe/shell-messages';
import type { MfeEntry } from '@mfe/mfe-registry';
import { addFakeRemote } from '@mfe/mfe-loader/testing';
import { act, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { describe, expect, it, vi } from 'vitest';
import { RemoteMfe } from './RemoteMfe';

function Greeting({ who }: { who?: string }) {
  return <p>Olá, {who}</p>;
}

function Crashing(): never {
  throw new Error('feature quebrou');
}

const greetingFeature = { manifest: { id: 'greeting', name: 'Greeting', domain: 'demo', version: '1.0.0' }, FeatureRoot: Greeting };
const crashingFeature = { manifest: { id: 'crashing', name: 'Crashing' }, FeatureRoot: Crashing };
addFakeRemote('rm_greeting', { './Feature': { greetingFeature } });
addFakeRemote('rm_crashing', { './Feature': { crashingFeature } });
addFakeRemote('rm_other', { './Feature': { other: { manifest: { id: 'o' }, FeatureRoot: () => <p>Outro</p> } } });

function entry(remoteName: string, overrides: Partial<MfeEntry> = {}): MfeEntry {
  return { id: remoteName, label: 'Vendas', remoteName, remoteUrl: `https://cdn.example.com/${remoteName}.js`, modulePath: './Feature', ...overrides };
}

function Toasts() {
  const { toasts } = useShellErrors();
  return (
    <ul>
      {toasts.map((toast) => (
        <li key={toast.id}>{`${toast.level}|${toast.title}|${toast.message}`}</li>
      ))}
    </ul>
  );
}

function renderInShell(ui: React.ReactNode) {
  return render(
    <ShellErrorProvider>
      {ui}
      <Toasts />
    </ShellErrorProvider>,
  );
}

describe('RemoteMfe', () => {
  it('shows the loading text, then the feature with its initial props', async () => {
    renderInShell(<RemoteMfe entry={entry('rm_greeting')} initialFeatureProps={{ who: 'caixa' }} />);
    expect(screen.getByText('Carregando Vendas...')).toBeTruthy();
    expect(await screen.findByText('Olá, caixa')).toBeTruthy();
  });

  it('shows a failure in place and logs it, or nothing at all when quiet', async () => {
    const log = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const functional = entry('rm_functional', { kind: 'functional' });
    const { container } = renderInShell(
      <>
        <RemoteMfe entry={functional} />
        <section data-testid="quiet">
          <RemoteMfe entry={entry('rm_missing_quiet', { kind: 'functional' })} quiet />
        </section>
      </>,
    );
    const message = await screen.findByText(/^Erro ao carregar Vendas: MFE "rm_functional" e do kind "functional"/);
    expect(message.getAttribute('style')).toContain('padding: 16px');
    expect(screen.getByTestId('quiet').textContent).toBe('');
    expect(log).toHaveBeenCalledWith('[shell-web] loadRemoteEntryClient failed for "rm_functional":', expect.any(Error));
    expect(container.textContent).not.toContain('Carregando');
    log.mockRestore();
  });

  it('renders a preloaded feature at once, without loading', () => {
    renderInShell(<RemoteMfe entry={entry('never_registered')} preloaded={{ module: greetingFeature }} initialFeatureProps={{ who: 'já' }} />);
    expect(screen.getByText('Olá, já')).toBeTruthy();
  });

  it('starts from scratch when another feature takes the place', async () => {
    let show: (name: string) => void = () => undefined;
    function Switcher() {
      const [name, setName] = useState('rm_greeting');
      show = setName;
      return <RemoteMfe entry={entry(name)} initialFeatureProps={{ who: 'a' }} />;
    }
    renderInShell(<Switcher />);
    expect(await screen.findByText('Olá, a')).toBeTruthy();
    act(() => show('rm_other'));
    expect(screen.queryByText('Olá, a')).toBeNull();
    expect(await screen.findByText('Outro')).toBeTruthy();
  });

  it('contains a crashing feature with one error toast and keeps the rest of the screen', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    renderInShell(
      <>
        <RemoteMfe entry={entry('rm_crashing')} />
        <p>Resto da tela</p>
      </>,
    );
    expect(await screen.findByText('error|MFE: Vendas|feature quebrou')).toBeTruthy();
    expect(screen.getAllByRole('listitem')).toHaveLength(1);
    expect(screen.getByText('Resto da tela')).toBeTruthy();
    expect(screen.queryByText('Carregando Vendas...')).toBeNull();
  });
});
