// Build configurations and tests read this module in Node ("@mfe/mfe-loader/shared-modules"); it
// reads package files from disk, so the package's browser entry never exports it.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';

/**
 * One module the shell lends to remote micro-frontends through the "default" share scope. The
 * version it is offered under is never written down: it is the installed package's own.
 */
export interface SharedModule {
  /** The import specifier, as remotes and the shell write it. */
  name: string;
  /** One copy per page: a second React breaks on its first hook. */
  singleton: true;
  /** The range a copy must satisfy; false accepts whatever the shell offers. */
  requiredVersion: string | false;
  /**
   * Needed before the shell's first screen: its code is in the entry bundle. The others are
   * offered as factories that load their chunk on first use; the shell loads them all before any
   * remote starts (a remote takes its shared modules synchronously), so every consumer still finds
   * the one loaded copy.
   */
  eager: boolean;
}

const AT_START = { eager: true } as const;
const AFTER_FIRST_SCREEN = { eager: false } as const;

function lent(name: string, requiredVersion: string | false, { eager }: { eager: boolean }): SharedModule {
  return { name, singleton: true, requiredVersion, eager };
}

/**
 * Everything the shell shares. The shell's build offers each of them and its station runtime
 * imports each for its side effect (a module is published only when the shell's own code imports
 * it, and the import is what loads a lazily offered one before any remote runs); the sample
 * remotes' build consumes them from the shell.
 */
export const SHARED_MODULES: readonly SharedModule[] = Object.freeze([
  lent('react', '^19.2.0', AT_START),
  lent('react-dom', '^19.2.0', AT_START),
  lent('react/jsx-runtime', '^19.2.0', AT_START),
  lent('react-router-dom', false, AFTER_FIRST_SCREEN),
  lent('@mfe/interface', false, AFTER_FIRST_SCREEN),
  lent('@mfe/shell-messages', false, AFTER_FIRST_SCREEN),
  lent('@mfe/storefront-telemetry', false, AFTER_FIRST_SCREEN),
  lent('@mfe/functional-runtime', false, AFTER_FIRST_SCREEN),
  lent('@mfe/functional-form', false, AFTER_FIRST_SCREEN),
  lent('@mfe/schema', false, AFTER_FIRST_SCREEN),
  lent('@mfe/schema/resolve', false, AFTER_FIRST_SCREEN),
  lent('@mfe/schema/icons', false, AFTER_FIRST_SCREEN),
]);

/** The package an import specifier belongs to: "react/jsx-runtime" → "react", "@a/b/c" → "@a/b". */
export function packageOfSpecifier(specifier: string): string {
  const parts = specifier.split('/');
  return parts.slice(0, specifier.startsWith('@') ? 2 : 1).join('/');
}

/** The version of a module's package as installed for the workspace in `fromDir`. */
export function installedVersion(name: string, fromDir: string): string {
  const resolveFrom = createRequire(path.join(fromDir, 'package.json'));
  const manifestPath = resolveFrom.resolve(`${packageOfSpecifier(name)}/package.json`);
  const { version } = JSON.parse(readFileSync(manifestPath, 'utf8')) as { version?: unknown };
  if (typeof version !== 'string' || version === '') throw new Error(`${manifestPath} has no version`);
  return version;
}
