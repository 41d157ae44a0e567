import type { ModuleFederationRuntimePlugin } from '@module-federation/enhanced/runtime';
import { registerPlugins } from './federationRuntime';

export const CORS_SCRIPT_PLUGIN_NAME = 'shell-deskhost-cors-script-plugin';

/**
 * The script element of a remote file served by the host's proxy. Anonymous cross-origin mode
 * lets errors thrown inside remote code reach the page with their real message and stack (the
 * proxy answers "Access-Control-Allow-Origin: *"); without it they arrive as "Script error.".
 */
export function createProxyScript(url: string, attrs: Record<string, unknown> | undefined): HTMLScriptElement | undefined {
  console.log('[cors-plugin] createScript hook chamado para', url);
  if (!url.startsWith('mfeproxy://')) return undefined;
  const script = document.createElement('script');
  script.src = url;
  script.crossOrigin = 'anonymous';
  for (const [name, value] of Object.entries(attrs ?? {})) {
    if (name === 'async' || name === 'defer') {
      script[name] = Boolean(value);
    } else if (typeof value === 'string' && !script.hasAttribute(name)) {
      script.setAttribute(name, value);
    }
  }
  return script;
}

export function corsScriptPlugin(): ModuleFederationRuntimePlugin {
  return {
    name: CORS_SCRIPT_PLUGIN_NAME,
    createScript: ({ url, attrs }) => createProxyScript(url, attrs),
  };
}

/** Makes the federation runtime create every remote script through the plug-in; once, at start. */
export function registerCorsScriptPlugin(): void {
  registerPlugins([corsScriptPlugin()]);
}
