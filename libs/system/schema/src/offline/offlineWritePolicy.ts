import { CLIENT_REQUEST_ID_FIELD, isPlainObject } from '@mfe/interface';
import { jsonText } from './jsonText';
import type { OfflineWritePolicy } from './offlineTypes';

/**
 * A write's declared offline behaviour (`offline` and `offlineMessage`): null when nothing was
 * declared, "queue", or "block" with the sentence the screen shows. Same rule as the outbox's own
 * parser, with the node's wording.
 */
export function parseOfflineWritePolicy(raw: unknown, rawMessage: unknown, nodeType: string): OfflineWritePolicy | null {
  if (raw === null || raw === undefined) return null;
  if (raw === 'queue') return { mode: 'queue' };
  if (raw !== 'block') {
    throw new Error(
      `nó '${nodeType}' com 'offline' inválido (${jsonText(raw)}) — aceita 'queue' ou 'block': 'queue' enfileira a escrita e segue (sucesso otimista), 'block' não envia e mostra 'offlineMessage'.`,
    );
  }
  const message = typeof rawMessage === 'string' ? rawMessage.trim() : '';
  if (message === '') {
    throw new Error(
      `nó '${nodeType}' com 'offline: "block"' sem 'offlineMessage' — recusar a escrita sem dizer por quê deixa o toque morto na mão de quem está sem sinal. Escreva a frase que a tela vai mostrar.`,
    );
  }
  return { mode: 'block', message };
}

/**
 * A queued write's body carrying its idempotency id: the same id is the queue entry's id and
 * travels in every replay, which lets the server recognise a repeat. A list has no place for it.
 */
export function withClientRequestId(body: unknown, clientRequestId: string): Record<string, unknown> {
  if (Array.isArray(body)) {
    throw new Error(
      `nó 'action' com 'offline: "queue"' e 'body' em LISTA — uma escrita enfileirável precisa de um corpo OBJETO, onde o 'clientRequestId' (idempotência) cabe. Embrulhe a lista numa chave.`,
    );
  }
  return { ...(isPlainObject(body) ? body : {}), [CLIENT_REQUEST_ID_FIELD]: clientRequestId };
}
