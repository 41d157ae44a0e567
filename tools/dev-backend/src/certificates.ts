import { execFile } from 'node:child_process';
import { access } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';

const packageRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');

/** Where the generated test CA and server certificate live (git-ignored). */
export const DEFAULT_CERT_DIR = path.join(packageRoot, '.certs');
export const MAKE_CERTS_SCRIPT = path.join(packageRoot, 'scripts', 'make-certs.sh');

export interface CertificatePaths {
  dir: string;
  /** The test CA a client (or the host's development build) trusts. */
  ca: string;
  serverCert: string;
  serverKey: string;
}

export function certificatePaths(dir: string = DEFAULT_CERT_DIR): CertificatePaths {
  return {
    dir,
    ca: path.join(dir, 'ca.pem'),
    serverCert: path.join(dir, 'server.pem'),
    serverKey: path.join(dir, 'server-key.pem'),
  };
}

/** Runs the certificate script when any file is missing (it keeps files that exist). */
export async function ensureCertificates(dir: string = DEFAULT_CERT_DIR): Promise<CertificatePaths> {
  const paths = certificatePaths(dir);
  const present = await Promise.all([paths.ca, paths.serverCert, paths.serverKey].map((file) => exists(file)));
  if (!present.every(Boolean)) {
    await promisify(execFile)('bash', [MAKE_CERTS_SCRIPT, dir]);
  }
  return paths;
}

async function exists(file: string): Promise<boolean> {
  try {
    await access(file);
    return true;
  } catch {
    return false;
  }
}
