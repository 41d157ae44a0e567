import https from 'node:https';

export interface StreamEvent {
  /** Frame name ("message" when the frame names none). */
  name: string;
  // eslint-disable-next-line @typescript-eslint/no-explicit-any
  data: any;
}

export interface EventStreamReader {
  status: number;
  contentType: string;
  /** Number of comment lines (keep-alives) seen so far. */
  comments(): number;
  /** Waits until at least `count` comment lines have arrived; answers how many did. */
  commentsReaching(count: number, timeoutMs?: number): Promise<number>;
  /** Waits for the next event that satisfies the predicate; earlier events are consumed. */
  next(predicate?: (event: StreamEvent) => boolean, timeoutMs?: number): Promise<StreamEvent>;
  /** Events received and not yet consumed. */
  pending(): StreamEvent[];
  /** Resolves when the server ends the stream. */
  ended: Promise<void>;
  close(): void;
}

/** Opens "/sync/stream" over HTTPS and parses its frames. */
export function openEventStream(ca: Buffer, port: number, url: string, headers: Record<string, string>): Promise<EventStreamReader> {
  const target = new URL(url);
  return new Promise((resolve, reject) => {
    const req = https.request(
      {
        host: '127.0.0.1',
        port,
        servername: target.hostname,
        ca,
        agent: false,
        path: target.pathname,
        headers: { Host: target.host, Accept: 'text/event-stream', ...headers },
      },
      (res) => {
        const queue: StreamEvent[] = [];
        const waiters: Array<() => void> = [];
        let comments = 0;
        let buffer = '';
        let endResolve: () => void = () => {};
        const ended = new Promise<void>((r) => (endResolve = r));
        const wake = () => waiters.splice(0).forEach((w) => w());
        res.setEncoding('utf8');
        res.on('data', (chunk: string) => {
          buffer += chunk;
          let cut: number;
          while ((cut = buffer.indexOf('\n\n')) >= 0) {
            const frame = buffer.slice(0, cut);
            buffer = buffer.slice(cut + 2);
            let name = 'message';
            const data: string[] = [];
            for (const line of frame.split('\n')) {
              if (line.startsWith(':')) comments += 1;
              else if (line.startsWith('event:')) name = line.slice(6).trim();
              else if (line.startsWith('data:')) data.push(line.slice(5).trimStart());
            }
            if (data.length > 0) queue.push({ name, data: JSON.parse(data.join('\n')) });
          }
          wake();
        });
        res.on('end', () => {
          endResolve();
          wake();
        });
        res.on('close', () => {
          endResolve();
          wake();
        });
        resolve({
          status: res.statusCode ?? 0,
          contentType: String(res.headers['content-type'] ?? ''),
          comments: () => comments,
          async commentsReaching(count, timeoutMs = 3000) {
            await until(() => comments >= count, timeoutMs, () => `${comments} of ${count} comments`);
            return comments;
          },
          pending: () => [...queue],
          ended,
          close: () => req.destroy(),
          async next(predicate = () => true, timeoutMs = 3000) {
            let index = -1;
            await until(() => (index = queue.findIndex(predicate)) >= 0, timeoutMs, () => `no matching event; unconsumed: ${JSON.stringify(queue)}`);
            return queue.splice(0, index + 1)[index];
          },
        });
        /** Waits, chunk by chunk, until `done` holds; fails once the stream ended or the time is up. */
        async function until(done: () => boolean, timeoutMs: number, describe: () => string): Promise<void> {
          const deadline = Date.now() + timeoutMs;
          for (;;) {
            if (done()) return;
            if (res.readableEnded || res.destroyed) throw new Error(`stream ended (HTTP ${res.statusCode}); ${describe()}`);
            const left = deadline - Date.now();
            if (left <= 0) throw new Error(`timed out; ${describe()}`);
            await new Promise<void>((r) => {
              const timer = setTimeout(r, left);
              waiters.push(() => {
                clearTimeout(timer);
                r();
              });
            });
          }
        }
      },
    );
    req.on('error', reject);
    req.end();
  });
}
