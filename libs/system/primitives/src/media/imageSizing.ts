import type { ImageResizeRequest } from '@mfe/interface';

/** The JPEG quality used when a resize request gives none. */
export const DEFAULT_JPEG_QUALITY = 0.85;

/**
 * The size a picture is drawn at: scaled down by the smallest of the given limits' ratios, never
 * enlarged, rounded to whole pixels.
 *
 * @example
 * computeTargetSize(4000, 3000, 1600, 1600); // { width: 1600, height: 1200 }
 */
export function computeTargetSize(width: number, height: number, maxWidth?: number, maxHeight?: number): { width: number; height: number } {
  let ratio = 1;
  if (maxWidth !== undefined) ratio = Math.min(ratio, maxWidth / width);
  if (maxHeight !== undefined) ratio = Math.min(ratio, maxHeight / height);
  return { width: Math.round(width * ratio), height: Math.round(height * ratio) };
}

/**
 * The file name with its extension replaced: "foto.final.png" → "foto.final.jpg"; a leading dot is
 * part of the name (".png" → ".png.jpg").
 */
export function withExtension(filename: string, extension: string): string {
  const dot = filename.lastIndexOf('.');
  const base = dot > 0 ? filename.slice(0, dot) : filename;
  return `${base}.${extension}`;
}

/** Only images are resized, and only when a resize was asked for. */
export function shouldResizeImage(contentType: string, request: ImageResizeRequest | undefined): boolean {
  return request !== undefined && request !== null && contentType.startsWith('image/');
}
