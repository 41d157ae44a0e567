import { defineProject } from 'vitest/config';

export default defineProject({
  test: {
    name: 'mfe-loader',
    environment: 'node',
    include: ['src/**/*.test.ts'],
  },
});
