import { usePlatform, type IPlatform, type IPlatformComponents } from '@mfe/interface';
import { webPrimitives } from '@mfe/primitives';
import { render } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { deskhostCapabilityRegistry, deskhostPlatformEventBus } from '../station/pageCapabilities';
import { DeskhostPlatformProvider } from './DeskhostPlatformProvider';

function capture(seen: IPlatform[]) {
  return function Probe() {
    seen.push(usePlatform());
    return null;
  };
}

describe('DeskhostPlatformProvider', () => {
  it('lends one object over the page registry and bus, the same across renders, of kind "web"', () => {
    const seen: IPlatform[] = [];
    const Probe = capture(seen);
    const { rerender } = render(<DeskhostPlatformProvider><Probe /></DeskhostPlatformProvider>);
    rerender(<DeskhostPlatformProvider><Probe /></DeskhostPlatformProvider>);
    expect(seen).toHaveLength(2);
    expect(seen[1]).toBe(seen[0]);
    expect(seen[0].capability).toBe(deskhostCapabilityRegistry);
    expect(seen[0].eventbus).toBe(deskhostPlatformEventBus);
    expect(seen[0].kind).toBe('web');
    expect(seen[0].View).toBe(webPrimitives.View);
    expect(seen[0].FilePicker).toBe(webPrimitives.FilePicker);
  });

  it('a primitive set given in components replaces the whole set, not only the primitive it changes', () => {
    const seen: IPlatform[] = [];
    const Probe = capture(seen);
    const CustomView = () => null;
    const components = { View: CustomView } as unknown as IPlatformComponents;
    render(<DeskhostPlatformProvider components={components}><Probe /></DeskhostPlatformProvider>);
    expect(seen[0].View).toBe(CustomView);
    expect(seen[0].Text).toBeUndefined();
  });

  it('session storage is the window session storage', () => {
    const seen: IPlatform[] = [];
    const Probe = capture(seen);
    render(<DeskhostPlatformProvider><Probe /></DeskhostPlatformProvider>);
    seen[0].sessionStorage.setItem('mfe_x', '1');
    expect(window.sessionStorage.getItem('mfe_x')).toBe('1');
    seen[0].sessionStorage.removeItem('mfe_x');
    expect(seen[0].sessionStorage.getItem('mfe_x')).toBeNull();
  });
});
