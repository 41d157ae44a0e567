import { bytesToBase64 } from './base64';
import { invoke as channelInvoke } from './hostChannel';
import type { HostInvoke } from './hostInvoke';

/** The head of a response, as the host's `plugin:http|fetch_send` answers it. */
interface HostResponseHead {
  status: number;
  statusText: string;
  headers: [string, string][];
  url: string;
  rid: number;
  /** Where the body is read, one piece per GET, as bytes (only this page may read it). */
  bodyUrl: string;
}

/** One piece of a body, as a GET of the head's `bodyUrl` answers it. */
interface HostBodyPiece {
  bytes: Uint8Array;
  done: boolean;
}

/** The header of a body piece that tells it is the last. */
const BODY_DONE_HEADER = 'x-http-body-done';

// The web view's own fetch, taken when this module loads, before the shell wraps the global one:
// body reads go straight to the host's body address, through nothing a later wrapper adds.
const webViewFetch: typeof fetch = globalThis.fetch.bind(globalThis);

// Statuses whose responses have no body (the Response constructor refuses one).
const NULL_BODY_STATUSES = new Set([101, 103, 204, 205, 304]);
const REDIRECT_STATUSES = new Set([301, 302, 303, 307, 308]);

function errorText(error: unknown): string {
  if (typeof error === 'string') return error;
  if (error instanceof Error) return error.message;
  return JSON.stringify(error) ?? String(error);
}

/** A host failure, as the web view reports a network failure: a TypeError. */
function networkError(error: unknown): TypeError {
  return new TypeError(errorText(error), { cause: error });
}

// Bodies a page dropped without reading still hold a transfer in the host; release them when the
// stream is collected. Only an unread body is released that way: the web view may collect the
// stream object a `Response` was built from while the page goes on reading the body through the
// `Response`, so once a read has begun, the body ends only by being read to its end, cancelled or
// aborted (or with the page: the host drops a page's requests when it ends).
const abandonedBodies =
  typeof FinalizationRegistry === 'function'
    ? new FinalizationRegistry<() => void>((release) => release())
    : undefined;

/**
 * Reads the next piece of a body from the host: bytes as they are (no base64 text inside JSON,
 * which costs tens of milliseconds a mebibyte), or the host's failure message as the rejection.
 */
async function readBodyPiece(bodyFetch: typeof fetch, bodyUrl: string, signal: AbortSignal): Promise<HostBodyPiece> {
  const answer = await bodyFetch(bodyUrl, { signal });
  if (!answer.ok) throw await answer.text();
  return { bytes: new Uint8Array(await answer.arrayBuffer()), done: answer.headers.get(BODY_DONE_HEADER) === '1' };
}

/**
 * Builds a `fetch` that performs requests through the host's HTTP service and answers standard
 * `Response` objects whose bodies stream from the host chunk by chunk: commands go over `invoke`,
 * body pieces are read as bytes with `bodyFetch` (the web view's own fetch) from the address the
 * host gives with the head. An abort signal in `init` cancels the host's transfer, whether it is
 * waiting for the response or streaming the body. Refusals (a URL outside the host's scope) and
 * network failures reject with a `TypeError` carrying the host's message, as a failed fetch does
 * in a browser.
 *
 * @example
 * const response = await createHostFetch()('https://api.brisko.example/device/v1/pair', { method: 'POST', body });
 */
export function createHostFetch(invoke: HostInvoke = channelInvoke, bodyFetch: typeof fetch = webViewFetch): typeof fetch {
  return async (input, init) => {
    const request = new Request(input, init);
    const signal = request.signal;
    signal.throwIfAborted();

    const body = request.body ? new Uint8Array(await request.arrayBuffer()) : null;
    signal.throwIfAborted();
    const clientConfig: Record<string, unknown> = {
      method: request.method,
      url: request.url,
      headers: [...request.headers],
      body: body ? bytesToBase64(body) : null,
    };
    if (request.redirect !== 'follow') clientConfig.maxRedirections = 0;

    let rid: number;
    try {
      rid = (await invoke('plugin:http|fetch', { clientConfig })) as number;
    } catch (error) {
      throw networkError(error);
    }
    const cancel = () => {
      invoke('plugin:http|fetch_cancel', { rid }).catch(() => undefined);
    };
    signal.addEventListener('abort', cancel, { once: true });
    if (signal.aborted) cancel();

    let head: HostResponseHead;
    try {
      head = (await invoke('plugin:http|fetch_send', { rid })) as HostResponseHead;
      signal.throwIfAborted();
    } catch (error) {
      signal.removeEventListener('abort', cancel);
      if (signal.aborted) throw signal.reason;
      throw networkError(error);
    }

    const redirectRefused = request.redirect === 'error' && REDIRECT_STATUSES.has(head.status);
    const noBody = NULL_BODY_STATUSES.has(head.status) || request.method === 'HEAD';
    if (redirectRefused || noBody || head.status < 200 || head.status > 599) {
      signal.removeEventListener('abort', cancel);
      invoke('plugin:http|fetch_cancel_body', { rid }).catch(() => undefined);
      if (redirectRefused) throw new TypeError(`redirect to ${head.url} refused: the request's redirect mode is "error"`);
      if (!noBody) throw new TypeError(`unsupported response status ${head.status}`);
    }

    const stream = noBody
      ? null
      : hostBodyStream(invoke, rid, () => readBodyPiece(bodyFetch, head.bodyUrl, signal), signal, () =>
          signal.removeEventListener('abort', cancel),
        );
    const response = new Response(stream, {
      status: head.status,
      statusText: head.statusText,
      headers: head.headers,
    });
    // A constructed Response has an empty url; give it the one fetch would.
    Object.defineProperty(response, 'url', { value: head.url });
    Object.defineProperty(response, 'redirected', { value: head.url !== request.url });
    return response;
  };
}

function hostBodyStream(
  invoke: HostInvoke,
  rid: number,
  readPiece: () => Promise<HostBodyPiece>,
  signal: AbortSignal,
  finished: () => void,
): ReadableStream<Uint8Array> {
  const release = () => {
    invoke('plugin:http|fetch_cancel_body', { rid }).catch(() => undefined);
  };
  const token = {};
  const settle = () => {
    abandonedBodies?.unregister(token);
    finished();
  };
  const stream = new ReadableStream<Uint8Array>(
    {
      async pull(controller) {
        abandonedBodies?.unregister(token);
        let piece: HostBodyPiece;
        try {
          piece = await readPiece();
        } catch (error) {
          settle();
          controller.error(signal.aborted ? signal.reason : networkError(error));
          return;
        }
        if (piece.bytes.byteLength > 0) controller.enqueue(piece.bytes);
        if (piece.done) {
          settle();
          controller.close();
        }
      },
      cancel() {
        settle();
        release();
      },
    },
    // Read from the host only when the page asks for more.
    { highWaterMark: 0 },
  );
  abandonedBodies?.register(stream, release, token);
  return stream;
}

/**
 * `fetch` through the host's HTTP service, using the page bridge of the window it runs in.
 *
 * @example
 * installDeskhostFetch: createRoutedFetch(globalThis.fetch, hostFetch, () => location.origin)
 */
export const hostFetch: typeof fetch = createHostFetch();
