import { defineProject } from 'vitest/config';

export default defineProject({
  test: {
    name: 'host-bridge',
    // Request, Response, ReadableStream, AbortController: the platform's own, as in the web view.
    environment: 'node',
    include: ['src/**/*.test.ts'],
    // The body-release tests force garbage collections (globalThis.gc).
    execArgv: ['--expose-gc'],
  },
});
