import type { ServerResponse } from 'node:http';
import type { ApiError } from './apiError';
import type { ApiResult } from './route';

/** The JSON answer for a refused request: `{ "error": code, "message": message }`. */
export function errorResult(error: ApiError): ApiResult {
  return { status: error.status, json: { error: error.code, message: error.message }, headers: error.headers };
}

/** Writes a finished answer; a response already started or destroyed is left alone. */
export function writeResult(res: ServerResponse, result: ApiResult): void {
  if (res.headersSent || res.destroyed) return;
  const headers: Record<string, string> = { ...result.headers };
  let payload: Buffer | undefined = result.bytes;
  if (payload === undefined && result.json !== undefined) {
    payload = Buffer.from(JSON.stringify(result.json), 'utf8');
    headers['Content-Type'] ??= 'application/json; charset=utf-8';
  }
  if (payload !== undefined) headers['Content-Length'] = String(payload.length);
  res.writeHead(result.status, headers);
  res.end(payload);
}
