const TITLE_PREFIX = 'Varnoq Shell (Deskhost) — ENTRY ERROR: ';

// Inline style attributes are refused by the page's policy; properties set from script are not.
const REPORT_STYLE = 'white-space:pre-wrap;padding:24px;color:#dc2626;font-family:monospace;';

function plainText(value: unknown): string {
  try {
    return String(value);
  } catch {
    return Object.prototype.toString.call(value);
  }
}

/** The window title and the page text for a shell module that failed to load or evaluate. */
export function describeEntryError(error: unknown): { title: string; text: string } {
  const isError = error instanceof Error;
  const cause = isError ? `${error.name}: ${error.message}` : plainText(error);
  const detail = (isError && (error.stack || error.message)) || plainText(error);
  return {
    title: `${TITLE_PREFIX}${cause}`,
    text: `Falha ao carregar o bootstrap do shell-deskhost:\n\n${detail}`,
  };
}

/**
 * Reports a failed entry where it is visible without developer tools: the window title and a
 * preformatted block at the end of the page.
 */
export function showEntryError(error: unknown): void {
  console.error('[shell-deskhost] falha ao carregar ./index:', error);
  const { title, text } = describeEntryError(error);
  document.title = title;
  const report = document.createElement('pre');
  report.style.cssText = REPORT_STYLE;
  report.dataset.testid = 'entry-error';
  report.textContent = text;
  document.body.appendChild(report);
}
