import { defineProject } from 'vitest/config';

export default defineProject({
  test: {
    name: 'primitives',
    environment: 'happy-dom',
    include: ['src/**/*.test.{ts,tsx}'],
    setupFiles: ['./vitest.setup.ts'],
  },
});
