import type { IncomingMessage } from 'node:http';
import { ApiError } from './apiError';

/** Largest request body the back end reads; a station never sends more than a form's worth. */
export const MAX_BODY_BYTES = 1024 * 1024;

/**
 * Reads the whole request body and parses it as JSON. An empty body gives undefined; a body
 * over the limit answers 413 and one that is not JSON answers 400, so a bad request never
 * reaches a handler.
 */
export async function readJsonBody(req: IncomingMessage, limit = MAX_BODY_BYTES): Promise<unknown> {
  const chunks: Buffer[] = [];
  let size = 0;
  for await (const chunk of req) {
    const buffer = chunk as Buffer;
    size += buffer.length;
    if (size > limit) {
      throw new ApiError(413, 'body-too-large', `Corpo da requisição maior que ${limit} bytes.`);
    }
    chunks.push(buffer);
  }
  const text = Buffer.concat(chunks).toString('utf8');
  if (text.trim() === '') return undefined;
  try {
    return JSON.parse(text) as unknown;
  } catch (error) {
    throw new ApiError(400, 'invalid-json', `Corpo da requisição não é JSON (${(error as Error).message}).`);
  }
}

export function isPlainObject(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

/** The body as an object, or a 400 answer naming what was expected. */
export function requireObjectBody(body: unknown): Record<string, unknown> {
  if (!isPlainObject(body)) {
    throw new ApiError(400, 'invalid-body', 'Corpo da requisição deve ser um objeto JSON.');
  }
  return body;
}

/** A member that must be a non-empty string, or a 400 answer naming it. */
export function requireText(body: Record<string, unknown>, field: string): string {
  const value = body[field];
  if (typeof value !== 'string' || value.trim() === '') {
    throw new ApiError(400, 'missing-field', `Campo \`${field}\` obrigatório.`);
  }
  return value;
}
