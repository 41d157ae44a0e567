import { mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import tls from 'node:tls';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { execFileSync } from 'node:child_process';
import { ensureCertificates, MAKE_CERTS_SCRIPT } from '../src/certificates';
import { startTestBackend, type TestBackend } from './support/testBackend';

let t: TestBackend;

beforeAll(async () => {
  t = await startTestBackend();
});
afterAll(() => t.close());

/** Handshakes with the server under a name, trusting only the test CA; answers the error code or "ok". */
function handshake(servername: string): Promise<string> {
  return new Promise((resolve) => {
    const socket = tls.connect({ host: '127.0.0.1', port: t.backend.port, servername, ca: t.ca }, () => {
      socket.end();
      resolve('ok');
    });
    socket.on('error', (error: NodeJS.ErrnoException) => resolve(error.code ?? error.message));
  });
}

describe('server certificate', () => {
  it.each([
    'api.brisko.localhost',
    'device.brisko.localhost',
    'mfe.brisko-cdn.localhost',
    'ingest.quelso.localhost',
    'varnoq.localhost',
    'localhost',
  ])('is trusted for %s through the test CA', async (name) => {
    expect(await handshake(name)).toBe('ok');
  });

  it.each(['api.example.com', 'deep.api.brisko.localhost', 'brisko.localhost.example'])('is refused for %s', async (name) => {
    expect(await handshake(name)).toBe('ERR_TLS_CERT_ALTNAME_INVALID');
  });
});

describe('ensureCertificates', () => {
  it('creates the CA and server files once, private keys readable by the owner only, and keeps them', async () => {
    const dir = mkdtempSync(path.join(tmpdir(), 'dev-backend-certs-'));
    try {
      const paths = await ensureCertificates(dir);
      const ca = readFileSync(paths.ca, 'utf8');
      expect(ca).toContain('BEGIN CERTIFICATE');
      for (const key of [paths.serverKey, path.join(dir, 'ca-key.pem')]) expect(statSync(key).mode & 0o077).toBe(0);
      const server = readFileSync(paths.serverCert, 'utf8');
      execFileSync('bash', [MAKE_CERTS_SCRIPT, dir], { stdio: 'ignore' });
      expect(readFileSync(paths.ca, 'utf8')).toBe(ca);
      expect(readFileSync(paths.serverCert, 'utf8')).toBe(server);
    } finally {
      rmSync(dir, { recursive: true, force: true });
    }
  });
});
