import type { OfflineWritePolicy } from './outboxTypes';

/**
 * A write's declared offline behaviour: "queue" (stored and sent later, optimistic success),
 * "block" with the sentence the screen shows, or null when nothing was declared.
 *
 * @example
 * parseOfflineWritePolicy('block', 'Sem rede não dá para cancelar.', "[functional-runtime] operation 'delete'");
 * // { mode: 'block', message: 'Sem rede não dá para cancelar.' }
 */
export function parseOfflineWritePolicy(raw: unknown, rawMessage: unknown, subject: string): OfflineWritePolicy | null {
  if (raw === undefined || raw === null) return null;
  if (raw === 'queue') return { mode: 'queue' };
  if (raw !== 'block') {
    throw new Error(
      `${subject}: 'offline' inválido (${JSON.stringify(raw)}) — aceita 'queue' ou 'block': 'queue' enfileira a escrita e segue (sucesso otimista), 'block' não envia e mostra 'offlineMessage'.`,
    );
  }
  const message = typeof rawMessage === 'string' ? rawMessage.trim() : '';
  if (message === '') {
    throw new Error(
      `${subject}: 'offline: "block"' sem 'offlineMessage' — recusar a escrita sem dizer por quê deixa o toque morto na mão de quem está sem sinal. Escreva a frase que a tela vai mostrar.`,
    );
  }
  return { mode: 'block', message };
}
