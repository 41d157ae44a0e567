// Request bodies cross the invoke channel as base64 text: a quarter of the size of an array of
// numbers. (Response bodies come back as bytes, from the host's body address.)

const SLICE = 0x8000; // keeps String.fromCharCode's argument list small

export function bytesToBase64(bytes: Uint8Array): string {
  let binary = '';
  for (let i = 0; i < bytes.length; i += SLICE) {
    binary += String.fromCharCode(...bytes.subarray(i, i + SLICE));
  }
  return btoa(binary);
}
