import { defineProject } from 'vitest/config';

export default defineProject({
  test: {
    name: 'functional-runtime',
    environment: 'node',
    include: ['src/**/*.test.ts'],
  },
});
