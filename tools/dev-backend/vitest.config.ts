import { defineProject } from 'vitest/config';

export default defineProject({
  test: {
    name: 'dev-backend',
    environment: 'node',
    include: ['test/**/*.test.ts', 'test/**/*.test.tsx'],
    // Creates the test CA and server certificate once when they are missing.
    globalSetup: ['test/support/globalSetup.ts'],
    testTimeout: 15000,
  },
});
