import { defineProject } from 'vitest/config';

export default defineProject({
  test: {
    name: 'shell-runtime',
    environment: 'node',
    include: ['src/**/*.test.{ts,tsx}'],
    setupFiles: ['./vitest.setup.ts'],
  },
});
