import type { Distribution } from '@mfe/mfe-registry';
import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { testDistribution as distribution, useStationHarness } from '../../testing/stationHarness';
import { PairingScreen } from './PairingScreen';
import { resetSecureStorageForTests, secureSet } from './secureStorage';

const station = useStationHarness();

const pairedStation = () => waitFor(() => expect(document.querySelector('[data-paired-station]')).not.toBeNull(), { timeout: 5000 });

const loggedText = () =>
  [...vi.mocked(console.log).mock.calls, ...vi.mocked(console.warn).mock.calls].map((call) => JSON.stringify(call)).join('\n');

describe('AppContent', () => {
  it('goes from "Verificando pareamento…" straight to the paired station when a valid record is stored', async () => {
    await secureSet(
      'mfe.pairing.identity',
      JSON.stringify({ tenantId: 't', themeId: 'brisko-pdv', layoutId: 'caixa', credentials: { accessToken: 'a.b.c' } }),
    );
    station.renderApp();
    expect(screen.getByTestId('gate-loading').textContent).toBe('Verificando pareamento…');
    // Without a config-manager service the paired runtime stays on its loading screen.
    expect((await screen.findByTestId('paired-loading')).textContent).toBe('Carregando tema/layout pareado…');
    expect(screen.queryByTestId('pairing-screen')).toBeNull();
  });

  it('shows the form of a fresh station, refuses five digits before any request, and runs the self-test', async () => {
    station.renderApp();
    await screen.findByTestId('pairing-screen');
    expect(screen.getByRole('heading').textContent).toBe('Parear TORVANIS PDV');
    expect(screen.getByTestId('pairing-host-hint').textContent).toBe('Host sugerido: api.brisko.localhost:8443');
    fireEvent.change(screen.getByLabelText('Código de pareamento'), { target: { value: '12345' } });
    fireEvent.click(screen.getByText('Parear com código'));
    expect(screen.getByRole('alert').textContent).toBe('Código inválido: digite os 6 dígitos do código de pareamento (formato 000-000).');
    expect(station.fetches).toEqual([]);
    const panel = screen.getByTestId('storage-debug-panel');
    await waitFor(() => expect(panel.textContent).toContain('PERSISTÊNCIA: marcador CRIADO agora'));
    expect(panel.textContent).toContain('PASS — secureSet → secureGet round-trip');
    expect(panel.textContent).toContain('PASS — secureRemove → secureGet volta null');
    const created = station.vault.savedText('debug.storage-check.persistence-marker');
    // A restarted station finds the marker of the first run.
    resetSecureStorageForTests();
    fireEvent.click(screen.getByText('Rodar bateria de novo'));
    await waitFor(() => expect(panel.textContent).toContain(`PERSISTÊNCIA: marcador JÁ EXISTIA (de execução anterior) → ${created}`));
  });

  it('shows the server message for a wrong code, then pairs with the printed code', async () => {
    station.renderApp();
    const input = await screen.findByLabelText('Código de pareamento');
    fireEvent.change(input, { target: { value: '000 000' } });
    fireEvent.click(screen.getByText('Parear com código'));
    expect(screen.getByText('Pareando…')).toBeTruthy();
    await waitFor(() => expect(screen.getByRole('alert').textContent).toMatch(/^pair HTTP 404: /));
    expect((screen.getByText('Parear com código') as HTMLButtonElement).disabled).toBe(false);
    const kit = await station.issue();
    fireEvent.change(input, { target: { value: kit.code } });
    fireEvent.click(screen.getByText('Parear com código'));
    await pairedStation();
    expect(JSON.parse(station.vault.savedText('mfe.pairing.identity')!).layoutId).toBe('caixa');
  });

  const confirmation = () => screen.findByTestId('pairing-link-confirmation', {}, { timeout: 5000 });
  const pairRequests = () => station.fetches.filter((url) => url.endsWith('/device/v1/pair')).length;

  it('asks before pairing from a link, shows the tenant and server it names, and a cancelled link may come again', async () => {
    const kit = await station.issue();
    station.renderApp();
    await screen.findByTestId('pairing-screen');
    await act(async () => station.host.emitToPage('deep-link://new-url', [kit.deepLink]));
    await confirmation();
    expect(screen.getByTestId('pairing-link-tenant').textContent).toBe('brisko-demo');
    expect(screen.getByTestId('pairing-link-host').textContent).toBe(new URL(station.server.backend.origin).host);
    expect(pairRequests()).toBe(0);
    fireEvent.click(screen.getByText('Cancelar'));
    await screen.findByTestId('pairing-screen');
    expect(pairRequests()).toBe(0);
    // Not acted on, so not handled: the same link asks again, and pairs once confirmed.
    await act(async () => station.host.emitToPage('deep-link://new-url', [kit.deepLink]));
    await confirmation();
    fireEvent.click(screen.getByText('Confirmar pareamento'));
    await pairedStation();
    expect(pairRequests()).toBe(1);
  });

  it('pairs once from the link that started the station, and a wipe returns to the form without using it again', async () => {
    const kit = await station.issue();
    station.startLinks = [kit.compactDeepLink];
    await station.server.control('POST', `/devices/${kit.deviceId}/commands`, { type: 'wipe' });
    station.renderApp();
    await confirmation();
    // The compact form names no tenant: the operator is told so, and sees the server.
    expect(screen.getByTestId('pairing-link-tenant').textContent).toBe('não informada no link');
    // Delivered again while the question waits: still one question.
    await act(async () => station.host.emitToPage('deep-link://new-url', [kit.compactDeepLink]));
    fireEvent.click(screen.getByText('Confirmar pareamento'));
    // The first heartbeat receives "wipe": the station unpairs and shows the form at once.
    await pairedStation().catch(() => undefined);
    await screen.findByTestId('pairing-screen', {}, { timeout: 5000 });
    await waitFor(() => expect(station.vault.savedText('mfe.pairing.identity')).toBeUndefined());
    expect(screen.queryByTestId('gate-loading')).toBeNull();
    expect(vi.mocked(console.warn).mock.calls).toContainEqual(['[unpair]', 'wipe']);
    // The same link again, from the running application: handled already.
    const pairs = pairRequests();
    await act(async () => station.host.emitToPage('deep-link://new-url', [kit.compactDeepLink]));
    expect(screen.queryByTestId('pairing-link-confirmation')).toBeNull();
    expect(pairRequests()).toBe(pairs);
    expect(pairs).toBe(1);
    expect(station.vault.savedText('debug.storage-check.persistence-marker')).toBeDefined();
    // The pairing token never reaches the log.
    expect(loggedText()).toContain('[deeplink] getCurrent (cold start):');
    expect(loggedText()).not.toContain(kit.compactDeepLink.split('qr=')[1]);
  });

  it('holds a confirmed link while a pairing runs, and pairs it once that pairing has ended', async () => {
    const kit = await station.issue();
    station.renderApp();
    const input = await screen.findByLabelText('Código de pareamento');
    fireEvent.change(input, { target: { value: '000 000' } });
    fireEvent.click(screen.getByText('Parear com código'));
    await act(async () => station.host.emitToPage('deep-link://new-url', [kit.compactDeepLink]));
    await confirmation();
    const linkPairs = () => station.fetches.filter((url) => url.endsWith('/__service/device-api/device/v1/pair')).length;
    expect((screen.getByText('Confirmar pareamento') as HTMLButtonElement).disabled).toBe(true);
    // The code pairing fails; its message is shown beside the waiting question.
    await waitFor(() => expect(screen.getByRole('alert').textContent).toMatch(/^pair HTTP 404: /));
    expect(linkPairs()).toBe(0);
    fireEvent.click(screen.getByText('Confirmar pareamento'));
    await pairedStation();
    expect(linkPairs()).toBe(1);
    expect(JSON.parse(station.vault.savedText('mfe.pairing.identity')!).layoutId).toBe('caixa');
  });

  it('refuses a link whose services lie outside its pairing server, before asking anything', async () => {
    const kit = await station.issue();
    station.renderApp();
    await screen.findByTestId('pairing-screen');
    const services = { ...(kit.payload.services as Record<string, string>), 'device-api': 'https://device.elsewhere.example' };
    const link = `brisko://pair?qr=${encodeURIComponent(btoa(JSON.stringify({ ...kit.payload, services })))}`;
    await act(async () => station.host.emitToPage('deep-link://new-url', [link]));
    expect(screen.getByRole('alert').textContent).toMatch(/^Payload inválido: services\["device-api"\] fora da origem do pareamento/);
    expect(screen.queryByTestId('pairing-link-confirmation')).toBeNull();
    expect(pairRequests()).toBe(0);
  });

  it('shows the decoding error of a bad deep link without leaving the form', async () => {
    station.renderApp();
    await screen.findByTestId('pairing-screen');
    await act(async () => station.host.emitToPage('deep-link://new-url', ['brisko://pair?nope=1']));
    expect(screen.getByRole('alert').textContent).toBe('Deeplink brisko:// sem parâmetro qr');
  });
});

describe('PairingScreen', () => {
  it('shows a pairing host that is not a URL as it is, and the paste card on demand', () => {
    const onSubmit = vi.fn();
    render(
      <PairingScreen
        onSubmit={onSubmit}
        errorMsg="from the gate"
        busy={false}
        distribution={{ ...distribution, pairing: { host: 'caixa central' } } as Distribution}
      />,
    );
    expect(screen.getByTestId('pairing-host-hint').textContent).toBe('Host sugerido: caixa central');
    expect(screen.getByRole('alert').textContent).toBe('from the gate');
    fireEvent.click(screen.getByText('ou colar payload de pareamento (avançado)'));
    fireEvent.change(screen.getByLabelText(/Cole o JSON/), { target: { value: '{"v":2,"o":"https://a.example","d":"dev","t":"tok"}' } });
    fireEvent.click(screen.getByText('Parear com payload colado'));
    expect(onSubmit).toHaveBeenCalledWith(expect.objectContaining({ endpoint: 'https://a.example/__service/device-api/device/v1/pair' }));
    expect(screen.getByText('ocultar')).toBeTruthy();
  });

  it('keeps its own message over the gate message and disables both buttons while busy', () => {
    const { rerender } = render(<PairingScreen onSubmit={vi.fn()} errorMsg={null} busy={false} />);
    expect(screen.getByRole('heading').textContent).toBe('Parear este aparelho');
    fireEvent.click(screen.getByText('Parear com código'));
    rerender(<PairingScreen onSubmit={vi.fn()} errorMsg="gate message" busy={true} />);
    expect(screen.getByRole('alert').textContent).toMatch(/^Código inválido/);
    fireEvent.click(screen.getByText('ou colar payload de pareamento (avançado)'));
    expect((screen.getByText('Pareando…') as HTMLButtonElement).disabled).toBe(true);
    expect((screen.getByText('Parear com payload colado') as HTMLButtonElement).disabled).toBe(true);
  });
});
