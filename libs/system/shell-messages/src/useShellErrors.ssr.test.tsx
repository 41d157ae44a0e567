// @vitest-environment node
import { renderToString } from 'react-dom/server';
import { describe, expect, it } from 'vitest';
import { useShellErrors } from './useShellErrors';

describe('useShellErrors without a window (server-side rendering)', () => {
  it('returns a value whose operations do nothing', () => {
    let seen: ReturnType<typeof useShellErrors> | undefined;
    function Probe() {
      seen = useShellErrors();
      seen.setFatal({ title: 't', message: 'm' });
      seen.clearFatalIfKey('k');
      seen.dismissToast('x');
      return <span>{seen.pushToast({ level: 'info', message: 'm' }) || 'no-op'}</span>;
    }
    expect(renderToString(<Probe />)).toBe('<span>no-op</span>');
    expect(seen?.fatal).toBeNull();
    expect(seen?.toasts).toEqual([]);
  });
});
