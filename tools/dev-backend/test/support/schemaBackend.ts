import { buildHttpClient, type IHttpClient } from '@mfe/interface';
import type { SchemaContext } from '@mfe/schema';
import { afterAll, beforeAll, vi } from 'vitest';
import { caFetch } from './caFetch';
import { schemaServices } from './schemaServices';
import { loginOperator, startTestBackend, type TestBackend } from './testBackend';

export interface SchemaBackend {
  /** The running back end (set once the file's tests start). */
  readonly t: TestBackend;
  /** Resets the back end and logs the demo cashier in: the station's HTTP client and a screen's services. */
  signIn(): Promise<{ http: IHttpClient; services: NonNullable<SchemaContext['services']> }>;
}

/** The back end for one file of schema-screen tests, with the page's fetch reaching it over HTTPS. */
export function schemaBackend(): SchemaBackend {
  let t: TestBackend | undefined;
  beforeAll(async () => {
    t = await startTestBackend();
    vi.stubGlobal('fetch', caFetch(t));
  });
  afterAll(async () => {
    vi.unstubAllGlobals();
    await t?.close();
  });
  const running = (): TestBackend => {
    if (!t) throw new Error('the back end starts with the first test');
    return t;
  };
  return {
    get t() {
      return running();
    },
    async signIn() {
      const backend = running();
      await backend.control('POST', '/reset');
      const token = await loginOperator(backend, 'caixa');
      const http = buildHttpClient({ getAuthToken: () => token });
      return { http, services: schemaServices(backend, http) };
    },
  };
}
