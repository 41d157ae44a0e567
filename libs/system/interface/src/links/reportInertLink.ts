/** Targets already reported in this page's life. */
const reported = new Set<string>();

/** Long enough to recognise the target in the log; a "data:" address can be megabytes. */
const SHOWN_LENGTH = 120;

/**
 * Warns once per distinct target that a link was drawn inert. Links re-render on every location
 * change; repeating the warning would flood the log. The target is shown quoted, so control
 * characters that disguised it are visible.
 */
export function reportInertLink(target: unknown): void {
  const text = typeof target === 'string' ? target : String(target);
  if (reported.has(text)) return;
  reported.add(text);
  const shown = text.length > SHOWN_LENGTH ? `${text.slice(0, SHOWN_LENGTH)}…` : text;
  console.warn(`[shell-deskhost] link sem efeito: destino não permitido ${JSON.stringify(shown)}`);
}
