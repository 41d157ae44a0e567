import type { TestBackend } from './testBackend';

/**
 * The station's fetch as far as a library needs it: any method, headers and text body, over real
 * HTTPS to the test back end through its CA. Inside the station the host's HTTP service plays this part.
 */
export function caFetch(t: TestBackend): typeof fetch {
  return (async (input: RequestInfo | URL, init: RequestInit = {}) => {
    const headers = Object.fromEntries(new Headers(init.headers).entries());
    const answer = await t.request(String(input), {
      method: init.method,
      headers,
      body: typeof init.body === 'string' ? init.body : undefined,
    });
    const answerHeaders = new Headers();
    for (const [name, value] of Object.entries(answer.headers)) {
      if (typeof value === 'string') answerHeaders.set(name, value);
    }
    const empty = answer.status === 204 || answer.status === 304;
    return new Response(empty ? null : answer.text, { status: answer.status, headers: answerHeaders });
  }) as typeof fetch;
}
