import { readFileSync } from 'node:fs';
import http, { type IncomingHttpHeaders } from 'node:http';
import https from 'node:https';
import { startDevBackend, type DevBackendHandle } from '../../src/startDevBackend';
import type { DevBackendOptions } from '../../src/options';

export interface Answer {
  status: number;
  headers: IncomingHttpHeaders;
  text: string;
  // Tests read answers field by field; a loose type keeps them short.
  // eslint-disable-next-line @typescript-eslint/no-explicit-any
  json: any;
}

export interface RequestInit {
  method?: string;
  body?: unknown;
  token?: string;
  headers?: Record<string, string>;
  timeoutMs?: number;
  /** Request target sent as is (the URL's path is normalised, dot segments removed). */
  rawPath?: string;
}

export interface TestBackend {
  backend: DevBackendHandle;
  ca: Buffer;
  /** Calls the tenant over real HTTPS: connects to 127.0.0.1, names the URL's host for TLS and Host. */
  request(url: string, init?: RequestInit): Promise<Answer>;
  /** Calls the control API. */
  control(method: string, path: string, body?: unknown, headers?: Record<string, string>): Promise<Answer>;
  close(): Promise<void>;
}

/** Starts a real back end on free ports with the control API on, for one test file. */
export async function startTestBackend(options: DevBackendOptions = {}): Promise<TestBackend> {
  const backend = await startDevBackend({ port: 0, control: true, controlPort: 0, operatorPassword: 'senha-teste', ...options });
  const ca = readFileSync(backend.caPath);
  return {
    backend,
    ca,
    request: (url, init) => httpsRequest(ca, backend.port, url, init),
    control: (method, path, body, headers) =>
      httpRequest(`${backend.controlOrigin}${path}`, {
        method,
        body,
        headers: { ...(body === undefined && method !== 'POST' ? {} : { 'Content-Type': 'application/json' }), ...headers },
      }),
    close: () => backend.close(),
  };
}

export function httpsRequest(ca: Buffer, port: number, url: string, init: RequestInit = {}): Promise<Answer> {
  const target = new URL(url);
  return send(
    (options, onAnswer) =>
      https.request({ ...options, host: '127.0.0.1', port, servername: target.hostname, ca, agent: false }, onAnswer),
    target,
    init,
  );
}

function httpRequest(url: string, init: RequestInit): Promise<Answer> {
  const target = new URL(url);
  return send(
    (options, onAnswer) => http.request({ ...options, host: target.hostname, port: target.port, agent: false }, onAnswer),
    target,
    init,
  );
}

function send(
  open: (options: https.RequestOptions, onAnswer: (res: http.IncomingMessage) => void) => http.ClientRequest,
  target: URL,
  init: RequestInit,
): Promise<Answer> {
  const payload = init.body === undefined ? undefined : typeof init.body === 'string' ? init.body : JSON.stringify(init.body);
  const headers: Record<string, string> = {
    Host: target.host,
    ...(payload !== undefined ? { 'Content-Type': 'application/json' } : {}),
    ...(init.token ? { Authorization: `Bearer ${init.token}` } : {}),
    ...init.headers,
  };
  return new Promise((resolve, reject) => {
    const req = open({ method: init.method ?? 'GET', path: init.rawPath ?? `${target.pathname}${target.search}`, headers }, (res) => {
      const chunks: Buffer[] = [];
      res.on('data', (chunk: Buffer) => chunks.push(chunk));
      res.on('error', reject);
      res.on('end', () => {
        const text = Buffer.concat(chunks).toString('utf8');
        let json: unknown;
        try {
          json = text ? JSON.parse(text) : undefined;
        } catch {
          json = undefined;
        }
        resolve({ status: res.statusCode ?? 0, headers: res.headers, text, json });
      });
    });
    req.on('error', reject);
    if (init.timeoutMs) req.setTimeout(init.timeoutMs, () => req.destroy(new Error('client timeout')));
    req.end(payload);
  });
}

/** A paired device: what pairing by code and the device login produce. */
export interface PairedDevice {
  deviceId: string;
  deviceSecret: string;
  token: string;
}

/** Provisions and pairs a device (of the demo tenant unless `tenant` names another) and logs it in. */
export async function pairDevice(t: TestBackend, tenant?: string): Promise<PairedDevice> {
  const kit = (await t.control('POST', '/pairing-codes', tenant === undefined ? undefined : { tenant })).json;
  const paired = await t.request(`${t.backend.services['device-api']}/device/v1/pair`, {
    method: 'POST',
    body: { pairCode: kit.code, model: 'Varnoq Desktop (Deskhost)', hostIdentifier: 'caixa-01' },
  });
  const login = await t.request(`${t.backend.services['device-api']}/device/v1/auth/login`, {
    method: 'POST',
    body: { deviceId: paired.json.deviceId, deviceSecret: paired.json.deviceSecret },
  });
  return { deviceId: paired.json.deviceId, deviceSecret: paired.json.deviceSecret, token: login.json.accessToken };
}

/** An operator's access token; the login acts for the tenant of `deviceToken` (the demo tenant without one). */
export async function loginOperator(t: TestBackend, username: string, deviceToken?: string): Promise<string> {
  const answer = await t.request(`${t.backend.services['auth-api']}/auth/v1/login`, {
    method: 'POST',
    body: { username, password: 'senha-teste' },
    token: deviceToken,
  });
  return answer.json.accessToken as string;
}
