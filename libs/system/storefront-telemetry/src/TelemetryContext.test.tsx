import { render, renderHook } from '@testing-library/react';
import type { ReactNode } from 'react';
import { describe, expect, it } from 'vitest';
import { TelemetryProvider, useTelemetry, useTelemetryOptional, type ITelemetryCapability } from './index';

describe('telemetry context', () => {
  it('without a provider, the optional hook answers null and the strict one throws', () => {
    expect(renderHook(() => useTelemetryOptional()).result.current).toBeNull();
    function Strict() {
      useTelemetry();
      return null;
    }
    expect(() => render(<Strict />)).toThrow('useTelemetry must be used within a TelemetryProvider');
  });

  it('both hooks answer the provided capability', () => {
    const telemetry: ITelemetryCapability = { track: () => {}, publish: () => {} };
    const wrapper = ({ children }: { children: ReactNode }) => <TelemetryProvider telemetry={telemetry}>{children}</TelemetryProvider>;
    const { result } = renderHook(() => [useTelemetry(), useTelemetryOptional()], { wrapper });
    expect(result.current).toEqual([telemetry, telemetry]);
  });
});
