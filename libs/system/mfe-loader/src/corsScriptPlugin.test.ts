// @vitest-environment happy-dom
import { describe, expect, it, vi } from 'vitest';
import { CORS_SCRIPT_PLUGIN_NAME, corsScriptPlugin, createProxyScript } from './corsScriptPlugin';

describe('CORS script plug-in', () => {
  it('creates anonymous cross-origin scripts for proxied files, copying the requested attributes', () => {
    const log = vi.spyOn(console, 'log').mockImplementation(() => undefined);
    const url = 'mfeproxy://proxy/https%3A%2F%2Fcdn.example.com%2FremoteEntry.js';
    const script = createProxyScript(url, { async: true, defer: 0, type: 'text/javascript', crossorigin: 'use-credentials', 'data-n': 3 });
    expect(script?.src).toBe(url);
    expect(script?.crossOrigin).toBe('anonymous');
    expect([script?.async, script?.defer, script?.type]).toEqual([true, false, 'text/javascript']);
    expect(script?.hasAttribute('data-n')).toBe(false);
    expect(log).toHaveBeenCalledWith('[cors-plugin] createScript hook chamado para', url);
    log.mockRestore();
  });

  it('declines other URLs and carries its name', () => {
    vi.spyOn(console, 'log').mockImplementation(() => undefined);
    expect(createProxyScript('https://cdn.example.com/remoteEntry.js', {})).toBeUndefined();
    expect(corsScriptPlugin().name).toBe(CORS_SCRIPT_PLUGIN_NAME);
  });
});
