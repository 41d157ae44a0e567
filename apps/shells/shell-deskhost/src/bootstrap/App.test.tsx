import { useShellErrors } from '@mfe/shell-messages';
import { act, render, screen } from '@testing-library/react';
import { ShellErrorProvider } from '@mfe/shell-messages';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { FakeDeskhost } from '../testing/fakeDeskhost';
import { FakeVault } from '../testing/fakeVault';
import { resetSecureStorageForTests } from '../station/pairing/secureStorage';
import { App } from './App';
import { FatalShell } from './FatalShell';

const distribution = {
  distId: 'torvanis-pdv-dev',
  productName: 'TORVANIS PDV',
  identifier: 'com.brisko.shop.pdv',
  deeplinkScheme: 'brisko',
  window: { title: 'TORVANIS PDV', width: 1280, height: 800 },
  pairing: { host: 'https://api.brisko.localhost:8443', channelHint: 'pdv' },
  icons: {},
};

let host: FakeDeskhost;
let uninstall: () => void;

beforeEach(() => {
  host = new FakeDeskhost();
  new FakeVault(host);
  host.handle('plugin:deep-link|get_current', () => null);
  resetSecureStorageForTests();
  uninstall = host.install();
  vi.spyOn(console, 'error').mockImplementation(() => undefined);
});

afterEach(() => {
  uninstall();
  vi.restoreAllMocks();
});

describe('App', () => {
  it('shows the loading screen, then the router with the pairing gate', async () => {
    host.handle('read_distribution', () => JSON.stringify(distribution));
    render(<App />);
    expect(screen.getByTestId('distribution-loading').textContent).toBe('Carregando distribuição…');
    // The station's tree is a chunk of its own, loaded (and here first compiled) after that screen.
    const gate = await screen.findByTestId('pairing-screen', {}, { timeout: 5000 });
    expect(gate.textContent).toContain('Parear TORVANIS PDV');
    expect(screen.getByTestId('pairing-host-hint').textContent).toContain('api.brisko.localhost:8443');
    expect(screen.queryByTestId('distribution-loading')).toBeNull();
    expect(screen.queryByTestId('shell-fatal-layer')).toBeNull();
    expect(host.calls.filter((c) => c.command === 'read_distribution')).toHaveLength(1);
  });

  it.each([
    ['a file that is not JSON', () => '{ nope', /^distribution\.json inválido: não é JSON \(.+\)$/],
    [
      'an http:// pairing host',
      () => JSON.stringify({ ...distribution, pairing: { host: 'http://api.brisko.localhost:8443' } }),
      /^distribution\.json inválido: "pairing\.host" deve ser URL HTTPS absoluta$/,
    ],
    ['an empty productName', () => JSON.stringify({ ...distribution, productName: '' }), /^distribution\.json inválido: campo "productName" obrigatório$/],
    [
      'a host that cannot read the file',
      () => {
        throw 'não foi possível ler /opt/pdv/distribution.json: No such file or directory (os error 2)';
      },
      /^não foi possível ler \/opt\/pdv\/distribution\.json: No such file or directory \(os error 2\)$/,
    ],
  ])('ends on the error screen for %s', async (_case, answer, message) => {
    host.handle('read_distribution', answer);
    render(<App />);
    const error = await screen.findByTestId('distribution-error');
    expect(error.querySelector('h1')?.textContent).toBe('Falha ao carregar distribution.json');
    expect(screen.getByTestId('distribution-error-message').textContent).toMatch(message);
    expect(screen.queryByTestId('pairing-screen')).toBeNull();
  });

  it('drops a result that arrives after unmounting', async () => {
    let answer: (text: string) => void = () => undefined;
    globalThis.__DESKHOST__ = {
      invoke: () => new Promise((resolve) => (answer = resolve)),
      listen: async () => async () => undefined,
      emit: async () => null,
    };
    const { unmount, container } = render(<App />);
    unmount();
    await act(async () => answer(JSON.stringify(distribution)));
    expect(container.innerHTML).toBe('');
    expect(console.error).not.toHaveBeenCalled();
  });
});

describe('FatalShell', () => {
  it('shows a raised fatal error with the desktop label, and its action reloads the window', async () => {
    const reload = vi.fn();
    vi.spyOn(window, 'location', 'get').mockReturnValue({ ...window.location, reload } as Location);
    let raise: (message: string) => void = () => undefined;
    function Raiser() {
      const { setFatal } = useShellErrors();
      raise = (message) => setFatal({ key: 'services', title: 'Serviços indisponíveis', message });
      return null;
    }
    render(
      <ShellErrorProvider>
        <FatalShell />
        <Raiser />
      </ShellErrorProvider>,
    );
    expect(screen.queryByTestId('shell-fatal-layer')).toBeNull();
    act(() => raise('sem rede'));
    expect(screen.getByTestId('shell-fatal-label').textContent).toBe('Shell desktop (Deskhost)');
    screen.getByRole('button', { name: 'Recarregar janela' }).click();
    expect(reload).toHaveBeenCalledTimes(1);
  });
});
