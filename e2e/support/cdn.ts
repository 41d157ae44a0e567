import fs from 'node:fs';
import https from 'node:https';
import type { AddressInfo } from 'node:net';
import path from 'node:path';
import { repoRoot } from './paths.ts';

export interface CdnFile {
  body: string;
  type?: string;
  status?: number;
  /** Sends `body` again every 50 ms and never ends, like an event stream. */
  endless?: boolean;
}

/**
 * A small HTTPS file server on loopback with the development back end's
 * certificate, which the development host trusts: it stands for a tenant's
 * code CDN under an allow-listed name (`https://cdn.brisko-cdn.localhost:{port}`).
 */
export class LoopbackCdn {
  private constructor(
    private readonly server: https.Server,
    readonly files: Map<string, CdnFile>,
    readonly port: number,
    /** The path of every request received, in order of arrival. */
    readonly requests: string[],
  ) {}

  static async start(files: Record<string, CdnFile> = {}, port = 0): Promise<LoopbackCdn> {
    const certs = path.join(repoRoot, 'tools', 'dev-backend', '.certs');
    const table = new Map(Object.entries(files));
    const requests: string[] = [];
    const server = https.createServer(
      { cert: fs.readFileSync(path.join(certs, 'server.pem')), key: fs.readFileSync(path.join(certs, 'server-key.pem')) },
      (req, res) => {
        requests.push(req.url ?? '/');
        const file = table.get(new URL(req.url ?? '/', 'https://x').pathname);
        if (!file) {
          res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not here');
          return;
        }
        res.writeHead(file.status ?? 200, { 'Content-Type': file.type ?? 'text/javascript' });
        if (!file.endless) {
          res.end(file.body);
          return;
        }
        const timer = setInterval(() => res.write(file.body), 50);
        res.on('close', () => clearInterval(timer));
      },
    );
    await new Promise<void>((resolve) => server.listen(port, '127.0.0.1', resolve));
    return new LoopbackCdn(server, table, (server.address() as AddressInfo).port, requests);
  }

  url(file: string, host = 'cdn.brisko-cdn.localhost'): string {
    return `https://${host}:${this.port}${file}`;
  }

  async stop(): Promise<void> {
    this.server.closeAllConnections();
    await new Promise<void>((resolve) => this.server.close(() => resolve()));
  }
}

/** The `mfeproxy` form of a remote URL, as the shell's loader writes it. */
export function viaProxy(url: string): string {
  return `mfeproxy://proxy/${encodeURIComponent(url)}`;
}
