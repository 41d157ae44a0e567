/**
 * Text for any thrown value: an error's message, text unchanged, otherwise its JSON text, and
 * its plain text form when it has no JSON form.
 *
 * @example
 * shellErrorMessage(new Error('sem rede')); // 'sem rede'
 * shellErrorMessage({ code: 42 });          // '{"code":42}'
 */
export function shellErrorMessage(error: unknown): string {
  if (error instanceof Error) return error.message;
  if (typeof error === 'string') return error;
  try {
    // undefined, functions and symbols have no JSON text; they fall through to String().
    const json: string | undefined = JSON.stringify(error);
    if (json !== undefined) return json;
  } catch {
    // Circular structures and bigints: use the plain text form below.
  }
  try {
    return String(error);
  } catch {
    return Object.prototype.toString.call(error);
  }
}
