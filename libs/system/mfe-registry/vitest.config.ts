import { defineProject } from 'vitest/config';

export default defineProject({
  test: {
    name: 'mfe-registry',
    environment: 'node',
    include: ['src/**/*.test.ts'],
  },
});
