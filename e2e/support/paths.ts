import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));

export const repoRoot = path.resolve(here, '..', '..');
/** The host binary under test; `make test` builds it before the suite runs. */
export const hostBinary = process.env.DESKHOST_BINARY ?? path.join(repoRoot, 'src-deskhost', 'build', 'shell-deskhost');
export const artifactsDir = path.join(repoRoot, 'e2e', 'artifacts');
