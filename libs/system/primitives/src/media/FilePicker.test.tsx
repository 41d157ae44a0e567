import type { PickedFile } from '@mfe/interface';
import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { FilePicker } from './FilePicker';

afterEach(() => vi.restoreAllMocks());

const PDF_BYTES = new Uint8Array([0x25, 0x50, 0x44, 0x46, 0x2d, 0x31, 0x2e, 0x37, 0x0a, 0xff, 0x00]);

function choose(file: File) {
  const input = document.querySelector('input[type="file"]') as HTMLInputElement;
  Object.defineProperty(input, 'files', { value: [file], configurable: true });
  fireEvent.change(input);
  return input;
}

describe('FilePicker', () => {
  it('a PDF with a resize request is delivered byte for byte, with its own name and type, every time it is chosen', async () => {
    const onPick = vi.fn<(file: PickedFile) => void>();
    render(<FilePicker label="Anexo" image={{ maxWidth: 100 }} onPick={onPick} />);
    const pdf = new File([PDF_BYTES], 'nota.pdf', { type: 'application/pdf' });
    choose(pdf);
    await waitFor(() => expect(onPick).toHaveBeenCalledTimes(1));
    choose(pdf);
    await waitFor(() => expect(onPick).toHaveBeenCalledTimes(2));
    const picked = onPick.mock.calls[0][0];
    expect(picked).toEqual({ filename: 'nota.pdf', contentType: 'application/pdf', dataBase64: Buffer.from(PDF_BYTES).toString('base64'), size: PDF_BYTES.length });
  });

  it('a file without a type is delivered as octet stream, and the input is cleared at once', async () => {
    const onPick = vi.fn<(file: PickedFile) => void>();
    render(<FilePicker label="Anexo" onPick={onPick} />);
    const input = choose(new File(['abc'], 'dados'));
    expect(input.value).toBe('');
    await waitFor(() => expect(onPick).toHaveBeenCalledWith({ filename: 'dados', contentType: 'application/octet-stream', dataBase64: 'YWJj', size: 3 }));
  });

  it('a file over the cap is refused with a clear message before anything of it is read', async () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    const read = vi.spyOn(FileReader.prototype, 'readAsDataURL');
    const onPick = vi.fn();
    const onPickError = vi.fn<(error: Error) => void>();
    render(<FilePicker label="Foto" maxSizeBytes={2 * 1024 * 1024} image={{ maxWidth: 10 }} onPick={onPick} onPickError={onPickError} />);
    choose(new File([new Uint8Array(3 * 1024 * 1024)], 'enorme.png', { type: 'image/png' }));
    await waitFor(() => expect(onPickError).toHaveBeenCalledTimes(1));
    const message = '[FilePicker] o arquivo "enorme.png" tem 3,0 MB; o limite é 2,0 MB.';
    expect(onPickError.mock.calls[0][0].message).toBe(message);
    expect(warn).toHaveBeenCalledWith(message);
    expect(read).not.toHaveBeenCalled();
    expect(onPick).not.toHaveBeenCalled();
  });

  it('a read failure reaches the error path instead of vanishing', async () => {
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    vi.spyOn(FileReader.prototype, 'readAsDataURL').mockImplementation(function (this: FileReader) {
      queueMicrotask(() => this.onerror?.(new ProgressEvent('error') as ProgressEvent<FileReader>));
    });
    const onPickError = vi.fn<(error: Error) => void>();
    render(<FilePicker label="Anexo" onPickError={onPickError} />);
    choose(new File(['abc'], 'a.txt', { type: 'text/plain' }));
    await waitFor(() => expect(onPickError).toHaveBeenCalledTimes(1));
    expect(onPickError.mock.calls[0][0]).toBeInstanceOf(Error);
  });

  it('the button opens the file dialog', () => {
    render(<FilePicker label="Foto" />);
    const input = document.querySelector('input[type="file"]') as HTMLInputElement;
    const opened = vi.fn();
    input.addEventListener('click', opened);
    fireEvent.click(screen.getByRole('button', { name: 'Foto' }));
    expect(opened).toHaveBeenCalledTimes(1);
  });
});
