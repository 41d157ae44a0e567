import type { FilePickerProps } from '@mfe/interface';
import { useRef, type ChangeEvent } from 'react';
import { DEFAULT_MAX_PICK_BYTES, pickFile } from './pickFile';

function asError(reason: unknown): Error {
  return reason instanceof Error ? reason : new Error(String(reason));
}

/**
 * A button that opens the file dialog (the camera with `source` "camera"). The chosen file is
 * delivered to `onPick`; a refusal or failure is logged and delivered to `onPickError`, never lost.
 */
export function FilePicker({ label, accept, source, image, disabled, onPick, onPickError, maxSizeBytes, style }: FilePickerProps) {
  const input = useRef<HTMLInputElement>(null);
  const onChange = (event: ChangeEvent<HTMLInputElement>) => {
    const file = event.target.files?.[0];
    // Cleared at once, so that choosing the same file again fires again.
    event.target.value = '';
    if (!file) return;
    pickFile(file, image, maxSizeBytes ?? DEFAULT_MAX_PICK_BYTES).then(
      (picked) => onPick?.(picked),
      (reason: unknown) => {
        const error = asError(reason);
        console.warn(error.message);
        onPickError?.(error);
      },
    );
  };
  return (
    <>
      <button type="button" style={style} disabled={disabled} onClick={() => input.current?.click()}>
        {label}
      </button>
      <input
        ref={input}
        type="file"
        accept={accept}
        capture={source === 'camera' ? 'environment' : undefined}
        style={{ display: 'none' }}
        onChange={onChange}
      />
    </>
  );
}
