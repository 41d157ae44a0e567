/** The main window settings a distribution names (the host compiles its own in). */
export interface DistributionWindow {
  title: string;
  width: number;
  height: number;
}

/** Where this build pairs; `host` is an absolute https:// URL. */
export interface DistributionPairing {
  host: string;
  channelHint?: string;
}

/** The validated "distribution.json" installed next to the host executable. */
export interface Distribution {
  distId: string;
  productName: string;
  identifier: string;
  deeplinkScheme: string;
  window: DistributionWindow;
  pairing: DistributionPairing;
  /** Passed through unchanged. */
  icons: Record<string, unknown>;
}

/** Open set: "feature" (the default), "library", "functional"; other kinds are not loaded. */
export type MfeKind = 'feature' | 'library' | 'functional' | (string & {});

/** Vocabulary a "library" entry declares. */
export interface MfeProvides {
  nodes?: string[];
  fieldTypes?: string[];
  formInputs?: string[];
  layoutParts?: string[];
  services?: string[];
}

/**
 * One entry of the tenant's "mfe-registry.json". Nothing is checked when the registry loads:
 * each reader checks the fields it uses, so one bad entry fails only its own loading.
 */
export interface MfeEntry {
  id: string;
  label: string;
  /** Remote entry file, or the functional configuration document of a "functional" domain. */
  remoteUrl: string;
  remoteName?: string;
  modulePath?: string;
  kind?: MfeKind;
  /** Permissions the operator must all hold for the entry to appear in menus. */
  requires?: string[];
  version?: string;
  /** Subresource Integrity text of the remote entry; carried, not verified. */
  integrity?: string;
  provides?: MfeProvides;
  /** Minimum versions of shared packages, package name to range. */
  requiresShared?: Record<string, string>;
  override?: boolean;
  category?: string;
  menuOrder?: number;
  [member: string]: unknown;
}
