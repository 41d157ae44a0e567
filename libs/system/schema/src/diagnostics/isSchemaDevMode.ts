// Set by the build (a define); release builds of the shell and of remote modules set it to false.
declare const __DEV__: unknown;

interface ProcessLike {
  env?: { NODE_ENV?: unknown };
}

function buildFlag(): unknown {
  return typeof __DEV__ === 'undefined' ? undefined : __DEV__;
}

function nodeEnvironment(): unknown {
  const process = (globalThis as { process?: ProcessLike }).process;
  return process?.env?.NODE_ENV;
}

/**
 * Whether failures draw a visible marker. A boolean `__DEV__` decides; otherwise a process
 * environment that names a mode other than "production" means development. With neither (the
 * station's web view) the library is in production: a build that says nothing must not show
 * development markers to an operator.
 */
export function isSchemaDevMode(): boolean {
  const flag = buildFlag();
  if (typeof flag === 'boolean') return flag;
  const mode = nodeEnvironment();
  return typeof mode === 'string' && mode !== 'production';
}
