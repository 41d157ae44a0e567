import { defineConfig } from 'vitest/config';

// Each workspace package may carry its own vitest.config.ts (environment, setup files); scripts/
// holds the checks over the repository as a whole. The end-to-end suite and the benchmarks run
// through their own scripts, not here.
export default defineConfig({
  test: {
    projects: ['libs/system/*', 'apps/shells/*', 'tools/dev-backend', 'scripts'],
  },
});
