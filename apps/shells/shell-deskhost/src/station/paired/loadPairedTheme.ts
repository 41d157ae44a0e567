import {
  loadDesignTokens,
  loadLayout,
  type DesignTokens,
  type ICapabilityRegistry,
  type LayoutAccessPolicy,
  type LayoutDefinition,
  type ScreenDefinition,
  type TokensStorage,
} from '@mfe/interface';
import { applyThemeCapabilityBindings } from '@mfe/shell-runtime';

/** How long a theme binding waits for a remote capability to register. */
const REMOTE_CAPABILITY_WAIT_MS = 15_000;

/** The theme and layout a paired station draws with. */
export interface PairedTheme {
  layout: LayoutDefinition;
  tokens: DesignTokens;
  mfeIds: string[];
  screens: ScreenDefinition[];
  access?: LayoutAccessPolicy;
}

export interface PairedThemeRequest {
  configManagerUrl: string;
  themeId: string;
  layoutId: string;
  storage: TokensStorage;
  registry: ICapabilityRegistry;
  /** Implementations the shell itself has, by the id a binding names. */
  localFactories: Record<string, () => unknown>;
}

/**
 * The design tokens, then the "desktop" branch of the station's layout, then the layout's
 * capability bindings applied to the page's registry. Rejects with the first failure's error.
 */
export async function loadPairedTheme(request: PairedThemeRequest): Promise<PairedTheme> {
  const client = { apiUrl: request.configManagerUrl, storage: request.storage };
  const tokens = await loadDesignTokens(client, request.themeId);
  const selected = await loadLayout(client, request.themeId, request.layoutId, 'desktop');
  applyThemeCapabilityBindings({
    registry: request.registry,
    bindings: selected.capabilities,
    localFactories: request.localFactories,
    remoteWaitMs: REMOTE_CAPABILITY_WAIT_MS,
  });
  return {
    layout: selected.layout,
    tokens,
    mfeIds: selected.mfeIds,
    screens: Array.isArray(selected.screens) ? selected.screens : [],
    access: selected.access,
  };
}

/** "[shell-deskhost] BOOT OK (paired)" and what was booted, as the log shows it. */
export function bootOkLogParts(themeId: string, layoutId: string, theme: Pick<PairedTheme, 'mfeIds' | 'screens'>): string[] {
  return ['[shell-deskhost] BOOT OK (paired)', themeId, layoutId, `mfeIds=${theme.mfeIds.join(',')}`, `screens=${theme.screens.length}`];
}
