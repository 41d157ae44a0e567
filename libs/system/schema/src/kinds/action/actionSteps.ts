import { isPlainObject } from '@mfe/interface';
import { quoteJson } from '../../diagnostics/quoteJson';
import type { SchemaContext } from '../../model/schemaTypes';
import { resolvePath, resolveText } from '../../resolve/derivedResolvers';

/** A follow-up step, resolved when the node rendered. */
export type ActionThenStep =
  | { kind: 'refetch'; id: string }
  | { kind: 'navigate'; path: string; mode: 'push' | 'replace' }
  | { kind: 'toast'; message: string };

/** What running local steps needs from the screen. */
export interface LocalActionEffects {
  confirm?: (message: string) => Promise<boolean>;
  navigate(path: string, mode: 'push' | 'replace'): void;
  triggerRefetch(id: string): void;
  pushToast(toast: { level: 'success' | 'error'; message: string }): void;
}

const STEP_KEYS = ['refetch', 'navigate', 'toast'] as const;

export function resolveNavigateMode(raw: unknown, entry: unknown): 'push' | 'replace' {
  if (raw === undefined || raw === 'push') return 'push';
  if (raw === 'replace') return 'replace';
  throw new Error(
    `nó 'action': passo 'then.navigate.mode' aceita apenas 'push' ou 'replace' (recebido ${JSON.stringify(raw)}, entry=${quoteJson(entry, 160)}).`,
  );
}

/** The declared `then` steps, each value resolved now (the render's values travel with the press). */
export function resolveActionThenSteps(raw: unknown, ctx: SchemaContext): ActionThenStep[] {
  if (raw === undefined || raw === null) return [];
  if (!Array.isArray(raw)) {
    throw new Error(
      `nó 'action': 'then' precisa ser uma LISTA de passos (recebido ${quoteJson(raw, 160)}). Contrato: then: [{refetch:'<id>'}|{navigate:'<path>'|{path,mode}}|{toast:'<texto>'}, ...].`,
    );
  }
  return raw.map((entry: unknown) => {
    const keys = isPlainObject(entry) ? STEP_KEYS.filter((key) => Object.hasOwn(entry, key)) : [];
    if (!isPlainObject(entry) || keys.length !== 1) {
      throw new Error(`nó 'action': passo de 'then' precisa de EXATAMENTE uma chave entre 'refetch'/'navigate'/'toast' (entry=${quoteJson(entry, 160)}).`);
    }
    const key = keys[0];
    const value = entry[key];
    const missing = () => new Error(`nó 'action': passo 'then.${key}' sem valor resolvível (entry=${quoteJson(entry, 160)}).`);
    if (key === 'navigate') {
      const record = isPlainObject(value) ? value : undefined;
      const path = resolvePath(record ? record.path : value, ctx);
      if (!path) throw missing();
      return { kind: 'navigate', path, mode: resolveNavigateMode(record?.mode, entry) };
    }
    const text = resolveText(value, ctx);
    if (!text) throw missing();
    return key === 'refetch' ? { kind: 'refetch', id: text } : { kind: 'toast', message: text };
  });
}

/** Runs the steps in order; the first that throws stops the rest and rejects. */
export async function runActionThenSteps(steps: readonly ActionThenStep[], effects: LocalActionEffects): Promise<void> {
  for (const step of steps) {
    if (step.kind === 'refetch') effects.triggerRefetch(step.id);
    else if (step.kind === 'navigate') effects.navigate(step.path, step.mode);
    else effects.pushToast({ level: 'success', message: step.message });
  }
}
