import https from 'node:https';

/**
 * A fetch over real HTTPS to a server listening on 127.0.0.1:`port` under any host name (the
 * development back end's `*.localhost` names), trusting `ca`. It stands in for the host's HTTP
 * service, which the page's fetch reaches inside the station.
 */
export function loopbackFetch(ca: Buffer, port: number): typeof fetch {
  return (input, init = {}) =>
    new Promise<Response>((resolve, reject) => {
      const target = new URL(typeof input === 'string' ? input : input instanceof URL ? input.href : input.url);
      const headers = new Headers(init.headers);
      headers.set('Host', target.host);
      const signal = init.signal;
      if (signal?.aborted) return reject(signal.reason);
      const request = https.request(
        {
          host: '127.0.0.1',
          port,
          servername: target.hostname,
          ca,
          agent: false,
          method: init.method ?? 'GET',
          path: `${target.pathname}${target.search}`,
          headers: Object.fromEntries(headers),
        },
        (answer) => {
          const chunks: Buffer[] = [];
          answer.on('data', (chunk: Buffer) => chunks.push(chunk));
          answer.on('error', reject);
          answer.on('end', () => {
            const answerHeaders = new Headers();
            for (const [name, value] of Object.entries(answer.headers)) {
              if (typeof value === 'string') answerHeaders.set(name, value);
            }
            const body = [204, 304].includes(answer.statusCode ?? 0) ? null : Buffer.concat(chunks);
            resolve(new Response(body, { status: answer.statusCode, headers: answerHeaders }));
          });
        },
      );
      signal?.addEventListener('abort', () => request.destroy(signal.reason as Error), { once: true });
      request.on('error', reject);
      if (typeof init.body === 'string') request.write(init.body);
      request.end();
    });
}
