import { readFile, stat } from 'node:fs/promises';
import path from 'node:path';
import { ApiError } from '../http/apiError';
import type { ApiResult } from '../http/route';

const CONTENT_TYPES: Record<string, string> = {
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.json': 'application/json; charset=utf-8',
  '.map': 'application/json; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.html': 'text/html; charset=utf-8',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.jpg': 'image/jpeg',
  '.webp': 'image/webp',
  '.woff2': 'font/woff2',
  '.txt': 'text/plain; charset=utf-8',
};

export function contentTypeFor(file: string): string {
  return CONTENT_TYPES[path.extname(file).toLowerCase()] ?? 'application/octet-stream';
}

/**
 * Reads a file below `root` for a relative request path. Paths that would leave the root (".."
 * segments, absolute paths, NUL bytes) and anything that is not a regular file answer 404, the
 * same as a missing file, so the answer says nothing about the disk outside the root.
 */
export async function serveStaticFile(root: string, relative: string, missingHint: string): Promise<ApiResult> {
  const notFound = new ApiError(404, 'not-found', missingHint);
  if (relative.includes('\0') || relative.split('/').some((segment) => segment === '..')) throw notFound;
  const resolvedRoot = path.resolve(root);
  const file = path.resolve(resolvedRoot, relative);
  if (!file.startsWith(resolvedRoot + path.sep)) throw notFound;
  const info = await stat(file).catch(() => null);
  if (!info?.isFile()) throw notFound;
  return {
    status: 200,
    bytes: await readFile(file),
    headers: {
      'Content-Type': contentTypeFor(file),
      // Remote entries change with every build; stations must revalidate instead of caching stale code.
      'Cache-Control': 'no-cache',
    },
  };
}
