import { buildHttpClient, HttpClientProvider, RuntimeConfigProvider, type RuntimeConfig } from '@mfe/interface';
import { useTelemetry, useTelemetryOptional, type ITelemetryCapability } from '@mfe/storefront-telemetry';
import type { PairingKit } from '@varnoq/dev-backend';
import { render, waitFor } from '@testing-library/react';
import type { ReactNode } from 'react';
import { afterAll, afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { startPairingBackend, type PairingBackend } from '../../testing/pairingBackend';
import { DeskhostTelemetryProvider } from './DeskhostTelemetryProvider';

let server: PairingBackend;
let token: string;
let services: Record<string, string>;

interface ReceivedEvent {
  topic: string;
  body: Record<string, unknown>;
}

/** A paired, logged-in device of the development back end: its services and device token. */
beforeAll(async () => {
  server = await startPairingBackend();
  const kit = (await server.control('POST', '/pairing-codes')) as PairingKit;
  const post = async (path: string, body: unknown) =>
    (await server.fetch(`${server.backend.origin}${path}`, { method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify(body) })).json();
  const paired = (await post('/device/v1/pair', { pairCode: kit.code })) as { deviceId: string; deviceSecret: string; services: Record<string, string> };
  const login = (await post('/device/v1/auth/login', { deviceId: paired.deviceId, deviceSecret: paired.deviceSecret })) as { accessToken: string };
  token = login.accessToken;
  services = paired.services;
});
afterAll(() => server.close());
afterEach(() => {
  vi.unstubAllGlobals();
  window.sessionStorage.clear();
  window.localStorage.clear();
});

function mount(env: Record<string, string>, children: ReactNode) {
  vi.stubGlobal('fetch', server.fetch);
  const config: RuntimeConfig = { services, env };
  const http = buildHttpClient({ getAuthToken: () => token });
  return render(
    <RuntimeConfigProvider value={config}>
      <HttpClientProvider client={http}>
        <DeskhostTelemetryProvider>{children}</DeskhostTelemetryProvider>
      </HttpClientProvider>
    </RuntimeConfigProvider>,
  );
}

const received = async () => (await server.control('GET', '/telemetry')) as ReceivedEvent[];

describe('DeskhostTelemetryProvider', () => {
  it('without a telemetry service provides nothing', () => {
    let seen: ITelemetryCapability | null | undefined;
    function Probe() {
      seen = useTelemetryOptional();
      return null;
    }
    mount({ 'shell-telemetry-service': '  ' }, <Probe />);
    expect(seen).toBeNull();
  });

  it('sends each event to the ingest service with the source and ids; a dedup key sends once', async () => {
    const before = (await received()).length;
    function Reporter() {
      const telemetry = useTelemetry();
      telemetry.track('checkout.step', { step: 1, source: 'forjado', tenantId: 'x' }, 'step-1');
      telemetry.track('checkout.step', { step: 1 }, 'step-1');
      telemetry.track('busca', { termo: 'café' });
      telemetry.track('busca', { termo: 'café' });
      telemetry.track('a/b');
      telemetry.track('');
      return null;
    }
    mount({ 'shell-telemetry-service': ' quelso ' }, <Reporter />);
    await waitFor(async () => expect((await received()).length - before).toBe(4), { timeout: 8000 });
    const events = (await received()).slice(before);
    const sessionId = window.sessionStorage.getItem('__mfe_tlm_sid');
    const visitorId = window.localStorage.getItem('__mfe_tlm_cid');
    expect(sessionId).toMatch(/^s_[0-9a-z]+_[0-9a-z]{6}$/);
    expect(visitorId).toMatch(/^v_[0-9a-z]+_[0-9a-z]{8}$/);
    expect(events.map((event) => event.topic).sort()).toEqual(['a/b', 'busca', 'busca', 'checkout.step']);
    for (const { body } of events) expect(body).toMatchObject({ source: 'pdv-desktop', sessionId, visitorId });
    const step = events.find((event) => event.topic === 'checkout.step')!;
    expect(step.body).toEqual({ step: 1, source: 'pdv-desktop', tenantId: 'x', id: `${sessionId}:step-1`, sessionId, visitorId });
    const searches = events.filter((event) => event.topic === 'busca').map((event) => event.body.id as string);
    expect(new Set(searches).size).toBe(2);
    for (const id of searches) expect(id).toMatch(new RegExp(`^${sessionId}:busca:[0-9a-z]+:[0-9a-z]{4}$`));
  });

  it('publish appends a copy of the event to the page data layer', () => {
    let telemetry: ITelemetryCapability | undefined;
    function Probe() {
      telemetry = useTelemetry();
      return null;
    }
    mount({ 'shell-telemetry-service': 'quelso' }, <Probe />);
    const event = { event: 'view', page: '/' };
    telemetry!.publish(event);
    const layer = (window as unknown as { dataLayer: unknown[] }).dataLayer;
    expect(layer).toEqual([event]);
    expect(layer[0]).not.toBe(event);
  });
});
