import { afterEach, describe, expect, it, vi } from 'vitest';
import { isSchemaDevMode } from './isSchemaDevMode';

describe('isSchemaDevMode', () => {
  afterEach(() => vi.unstubAllGlobals());

  it('follows a boolean build flag first', () => {
    vi.stubGlobal('__DEV__', false);
    expect(isSchemaDevMode()).toBe(false);
    vi.stubGlobal('__DEV__', true);
    vi.stubGlobal('process', { env: { NODE_ENV: 'production' } });
    expect(isSchemaDevMode()).toBe(true);
  });

  it('without a boolean flag, follows a process environment that names its mode', () => {
    vi.stubGlobal('__DEV__', 'yes');
    vi.stubGlobal('process', { env: { NODE_ENV: 'production' } });
    expect(isSchemaDevMode()).toBe(false);
    vi.stubGlobal('process', { env: { NODE_ENV: 'development' } });
    expect(isSchemaDevMode()).toBe(true);
  });

  // The station's web view has neither global: operators must never see development markers.
  it('is in production when nothing says otherwise', () => {
    vi.stubGlobal('process', undefined);
    expect(isSchemaDevMode()).toBe(false);
    vi.stubGlobal('process', { env: {} });
    expect(isSchemaDevMode()).toBe(false);
  });
});
