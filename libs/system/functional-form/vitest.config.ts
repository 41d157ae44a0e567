import { defineProject } from 'vitest/config';

export default defineProject({
  test: {
    name: 'functional-form',
    environment: 'node',
    include: ['src/**/*.test.ts'],
  },
});
