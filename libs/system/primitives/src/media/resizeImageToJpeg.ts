import type { ImageResizeRequest, PickedFile } from '@mfe/interface';
import { computeTargetSize, DEFAULT_JPEG_QUALITY, withExtension } from './imageSizing';
import { readAsBase64 } from './readAsBase64';

const DECODE_FAILED = '[FilePicker] falha ao decodificar imagem para redimensionar.';
const NO_CANVAS = '[FilePicker] canvas 2d context indisponível — shell não consegue redimensionar imagem.';
const EMPTY_BLOB = '[FilePicker] toBlob devolveu vazio.';
const READ_FAILED = '[FilePicker] falha ao ler o JPEG redimensionado.';

interface DecodedImage {
  source: CanvasImageSource;
  width: number;
  height: number;
  release(): void;
}

/** Decodes with the image bitmap decoder (honouring the recorded orientation), else through an image element. */
async function decode(file: Blob): Promise<DecodedImage> {
  if (typeof createImageBitmap === 'function') {
    let bitmap: ImageBitmap;
    try {
      bitmap = await createImageBitmap(file, { imageOrientation: 'from-image' });
    } catch {
      throw new Error(DECODE_FAILED);
    }
    return { source: bitmap, width: bitmap.width, height: bitmap.height, release: () => bitmap.close() };
  }
  const url = URL.createObjectURL(file);
  const image = new Image();
  try {
    await new Promise<void>((resolve, reject) => {
      image.onload = () => resolve();
      image.onerror = () => reject(new Error(DECODE_FAILED));
      image.src = url;
    });
  } catch (error) {
    URL.revokeObjectURL(url);
    throw error;
  }
  return { source: image, width: image.naturalWidth, height: image.naturalHeight, release: () => URL.revokeObjectURL(url) };
}

function encodeJpeg(canvas: HTMLCanvasElement, quality: number): Promise<Blob> {
  return new Promise((resolve, reject) => {
    canvas.toBlob((blob) => (blob && blob.size > 0 ? resolve(blob) : reject(new Error(EMPTY_BLOB))), 'image/jpeg', quality);
  });
}

/**
 * Downscales a picked photo to fit the request and re-encodes it as JPEG, even when it already
 * fits (the station sends one format). The result's size is the JPEG's own.
 */
export async function resizeImageToJpeg(file: File, request: ImageResizeRequest): Promise<PickedFile> {
  const decoded = await decode(file);
  try {
    const { width, height } = computeTargetSize(decoded.width, decoded.height, request.maxWidth, request.maxHeight);
    const canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    const context = canvas.getContext('2d');
    if (!context) throw new Error(NO_CANVAS);
    context.drawImage(decoded.source, 0, 0, width, height);
    const jpeg = await encodeJpeg(canvas, request.quality ?? DEFAULT_JPEG_QUALITY);
    const dataBase64 = await readAsBase64(jpeg, READ_FAILED);
    return { filename: withExtension(file.name, 'jpg'), contentType: 'image/jpeg', dataBase64, size: jpeg.size };
  } finally {
    decoded.release();
  }
}
