import { describe, expect, it } from 'vitest';
import { buildFunctionalService, TOTAL_FROM_HEADER_PARAM, type FunctionalServiceClient } from '../index';

// Answers the development back end never gives (its lists always carry the header): a client
// that answers one fixed body and header, to check how the list callable reads them.
function answering(data: unknown, total: string | null): FunctionalServiceClient {
  const headers = new Headers(total === null ? {} : { 'X-Total-Count': total });
  return { get: (async () => ({ data, headers })) as never, request: (async () => undefined) as never };
}

const list = (client: FunctionalServiceClient) =>
  buildFunctionalService({ list: { method: 'GET', path: '/v1/items' } }, client).list!({ [TOTAL_FROM_HEADER_PARAM]: true });

const headerMessage = (received: string) =>
  `[functional-runtime] pagination.totalFrom='header' mas a resposta de '/v1/items' não trouxe um 'X-Total-Count' numérico (recebido: ${received}). O backend precisa declarar esse header em toda resposta de list quando o screen usa totalFrom:'header'.`;

describe('the total read from X-Total-Count', () => {
  it.each<[string, unknown, string | null, unknown]>([
    ['a list and its total', [{ id: 1 }], '40', { items: [{ id: 1 }], total: 40 }],
    ['an empty body as an empty list', undefined, '0', { items: [], total: 0 }],
  ])('reads %s', async (_case, data, total, expected) => {
    await expect(list(answering(data, total))).resolves.toEqual(expected);
  });

  it.each<[string | null, string]>([
    [null, '<ausente>'],
    ['muitos', '"muitos"'],
    ['', '""'],
  ])('refuses the header %j', async (total, received) => {
    await expect(list(answering([], total))).rejects.toThrow(headerMessage(received));
  });

  it('names the type of a body that is neither a list nor a record', async () => {
    await expect(list(answering('texto', '1'))).rejects.toThrow("não é um array (recebido: string).");
  });
});
