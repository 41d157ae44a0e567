import { renderHook } from '@testing-library/react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { pairedStartNeedsReload, resetPageTenant } from './pageTenant';
import { useReloadOnTenantChange } from './useReloadOnTenantChange';

beforeEach(() => resetPageTenant());

describe('pairedStartNeedsReload', () => {
  it.each<[string, Array<string | undefined>, boolean[]]>([
    ['first start of the page', ['t1'], [false]],
    ['the same tenant paired again', ['t1', 't1'], [false, false]],
    ['another tenant after re-pairing', ['t1', 't2'], [false, true]],
    ['a tenant after a station without one', [undefined, 't1'], [false, true]],
  ])('%s', (_case, tenants, expected) => {
    expect(tenants.map((tenant) => pairedStartNeedsReload(tenant))).toEqual(expected);
  });
});

describe('useReloadOnTenantChange', () => {
  it('reloads the window once when the page already ran another tenant, and says so while it does', () => {
    const reload = vi.fn();
    vi.spyOn(console, 'info').mockImplementation(() => {});
    vi.stubGlobal('location', { ...window.location, reload });
    try {
      expect(renderHook(() => useReloadOnTenantChange('brisko-demo')).result.current).toBe(false);
      expect(reload).not.toHaveBeenCalled();
      const second = renderHook(() => useReloadOnTenantChange('outro'));
      second.rerender();
      expect(second.result.current).toBe(true);
      expect(reload).toHaveBeenCalledTimes(1);
    } finally {
      vi.unstubAllGlobals();
      vi.restoreAllMocks();
    }
  });
});
