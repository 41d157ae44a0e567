// Test support for the document client (not exported): a loopback HTTP server and an in-memory store.
import { createServer, type Server } from 'node:http';
import type { AddressInfo } from 'node:net';
import type { TokensStorage } from './systemClientConfig';

/** What the server answers on one path: a status and body, or a connection closed without answer. */
export type DocumentReply = { status: number; body: string } | 'drop';

/** A real HTTP server on loopback whose answers the test sets per request target. */
export interface DocumentTestServer {
  apiUrl: string;
  /** Request targets received, in order. */
  requests: string[];
  reply(target: string, reply: DocumentReply): void;
  json(target: string, value: unknown, status?: number): void;
  close(): Promise<void>;
}

export async function startDocumentTestServer(): Promise<DocumentTestServer> {
  const replies = new Map<string, DocumentReply>();
  const requests: string[] = [];
  const server: Server = createServer((req, res) => {
    const target = req.url ?? '';
    requests.push(target);
    const reply = replies.get(target) ?? { status: 404, body: '' };
    if (reply === 'drop') {
      req.socket.destroy();
      return;
    }
    res.writeHead(reply.status, { 'Content-Type': 'application/json; charset=utf-8' });
    res.end(reply.body);
  });
  await new Promise<void>((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address() as AddressInfo;
  return {
    apiUrl: `http://127.0.0.1:${port}`,
    requests,
    reply: (target, reply) => replies.set(target, reply),
    json: (target, value, status = 200) => replies.set(target, { status, body: JSON.stringify(value) }),
    close: () =>
      new Promise<void>((resolve) => {
        server.closeAllConnections();
        server.close(() => resolve());
      }),
  };
}

/** A storage in memory, with switches that make its reads or writes fail like a broken database. */
export interface MemoryTokensStorage extends TokensStorage {
  entries: Map<string, string>;
  failReads: boolean;
  failWrites: boolean;
}

export function memoryTokensStorage(initial: Record<string, string> = {}): MemoryTokensStorage {
  const storage: MemoryTokensStorage = {
    entries: new Map(Object.entries(initial)),
    failReads: false,
    failWrites: false,
    async getItem(key) {
      if (storage.failReads) throw new Error('database is locked');
      return storage.entries.get(key) ?? null;
    },
    async setItem(key, value) {
      if (storage.failWrites) throw new Error('disk I/O error');
      storage.entries.set(key, value);
    },
  };
  return storage;
}
