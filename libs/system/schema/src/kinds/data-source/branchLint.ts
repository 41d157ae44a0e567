import { isPlainObject } from '@mfe/interface';
import { schemaError } from '../../diagnostics/schemaLog';

const TEXT_TYPES = new Set(['text', 'title', 'heading', 'paragraph']);
const WAY_OUT_TYPES = new Set(['action', 'button', 'link', 'query-link', 'nav', 'user-menu', 'selector']);
const WAY_OUT_KEYS = ['action', 'path', 'href', 'refetch', 'then', 'onPress', 'pullToRefresh'];

function visit(value: unknown, seen: (record: Record<string, unknown>) => void): void {
  if (Array.isArray(value)) {
    for (const entry of value) visit(entry, seen);
  } else if (isPlainObject(value)) {
    seen(value);
    for (const member of Object.values(value)) visit(member, seen);
  }
}

/** Whether a branch shows text and offers no way out (no action, button, link, refetch…). */
export function isDeadEndBranch(branch: unknown[]): boolean {
  if (branch.length === 0) return false;
  let text = false;
  let wayOut = false;
  visit(branch, (record) => {
    const type = record.type;
    if (typeof type === 'string' && TEXT_TYPES.has(type)) {
      const shown = Object.hasOwn(record, 'value') ? record.value : record.text;
      if (typeof shown === 'string' ? shown.trim() !== '' : shown !== undefined && shown !== null) text = true;
    }
    if ((typeof type === 'string' && WAY_OUT_TYPES.has(type)) || WAY_OUT_KEYS.some((key) => Object.hasOwn(record, key))) wayOut = true;
  });
  return text && !wayOut;
}

// A dead end is reported once per source and branch for the page's life, not at every render.
const reported = new Set<string>();

/**
 * Refuses (strict) or reports (otherwise) a failure or empty branch that is loose text: a screen
 * with no way out is what the user was left with on the device.
 */
export function lintBranchWithoutAction(name: string, branch: unknown[], label: string, strict: boolean): void {
  if (!isDeadEndBranch(branch)) return;
  const message = `ramo '${name}' do data-source ${label} é texto solto — precisa de uma AÇÃO de retry ou de navegação (um botão com { "then": [{ "refetch": "<id da fonte>" }] }, ou um link de voltar). Um estado de erro/vazio sem saída é uma tela sem saída: foi o que o usuário viu no aparelho.`;
  if (strict) throw new Error(`${message} (modo 'strictBranches')`);
  const once = `${label}\n${name}`;
  if (reported.has(once)) return;
  reported.add(once);
  schemaError(`[schema] ${message}`);
}
