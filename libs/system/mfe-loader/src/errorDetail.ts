/** A failure as one text: the stack when it already carries the message, else message and stack. */
export function errorDetail(cause: unknown): string {
  if (!(cause instanceof Error)) return String(cause);
  const { message, stack } = cause;
  if (stack && message && stack.includes(message)) return stack;
  return [message, stack].filter((part) => part).join('\n');
}
