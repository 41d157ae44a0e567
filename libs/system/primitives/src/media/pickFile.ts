import type { ImageResizeRequest, PickedFile } from '@mfe/interface';
import { shouldResizeImage } from './imageSizing';
import { readAsBase64 } from './readAsBase64';
import { resizeImageToJpeg } from './resizeImageToJpeg';

/** The largest file a picker reads unless told otherwise: 25 MiB, far above any photo or document a station sends. */
export const DEFAULT_MAX_PICK_BYTES = 25 * 1024 * 1024;

const READ_FAILED = '[FilePicker] falha ao ler o arquivo escolhido.';

function megabytes(bytes: number): string {
  return `${(bytes / (1024 * 1024)).toFixed(1).replace('.', ',')} MB`;
}

/** The refusal of a file over the cap, said before anything of it is read. */
export function fileTooLargeMessage(filename: string, size: number, maxBytes: number): string {
  return `[FilePicker] o arquivo "${filename}" tem ${megabytes(size)}; o limite é ${megabytes(maxBytes)}.`;
}

/**
 * What a chosen file becomes: refused over the cap (nothing read), resized to JPEG when it is an
 * image and a resize was asked for, else read as it is.
 */
export async function pickFile(file: File, request: ImageResizeRequest | undefined, maxBytes: number): Promise<PickedFile> {
  if (file.size > maxBytes) throw new Error(fileTooLargeMessage(file.name, file.size, maxBytes));
  if (shouldResizeImage(file.type, request)) return resizeImageToJpeg(file, request ?? {});
  const dataBase64 = await readAsBase64(file, READ_FAILED);
  return { filename: file.name, contentType: file.type || 'application/octet-stream', dataBase64, size: file.size };
}
