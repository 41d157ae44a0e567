import '../kinds/registerCoreSchemaNodes';
import { describe, expect, it } from 'vitest';
import { renderDocument, testContext } from '../tests/renderDocument';

// Documents are immutable values: what the library reads from a node or a `format` object is
// kept per object. A new object is a new screen; the context (theme, data) still counts at every render.
describe('a prepared document', () => {
  it('draws a new document object as written, even when it reuses nothing of the first', () => {
    const first = [{ type: 'text', value: 'A' }];
    expect(renderDocument(first).textContent).toBe('A');
    const second = [{ type: 'heading', value: 'B', level: 1, hidden: false }, { type: 'text', value: 'C', hidden: true }];
    const drawn = renderDocument(second);
    expect([drawn.querySelector('h1')?.textContent, drawn.textContent]).toEqual(['B', 'B']);
  });

  it('prints one text node by each context’s data, and a literal the same in every context', () => {
    const document = [{ type: 'text', value: '$data.name' }, { type: 'text', value: 'Olá ${data.name}' }, { type: 'text', value: 'US$ 5' }, { type: 'title', text: 7 }];
    const drawn = (name: string | undefined) => [...renderDocument(document, testContext({ bindings: { data: { name } } })).children].map((child) => child.textContent);
    expect([drawn('Ana'), drawn('Bia'), drawn(undefined), drawn('Ana')]).toEqual([
      ['Ana', 'Olá Ana', 'US$ 5', '7'],
      ['Bia', 'Olá Bia', 'US$ 5', '7'],
      ['', 'Olá ', 'US$ 5', '7'],
      ['Ana', 'Olá Ana', 'US$ 5', '7'],
    ]);
  });

  it('formats one format object by each context’s theme and data', () => {
    const format = { kind: 'currency' };
    const document = [{ type: 'text', value: '$data.total', format }];
    const drawn = (locale: string, currency: string, total: number) =>
      renderDocument(document, testContext({ theme: { locale, currency }, bindings: { data: { total } } })).textContent;
    const expected = (locale: string, currency: string, total: number) => new Intl.NumberFormat(locale, { style: 'currency', currency }).format(total);
    for (const [locale, currency, total] of [
      ['pt-BR', 'BRL', 1234.5],
      ['en-US', 'USD', 7],
      ['pt-BR', 'EUR', 2],
      ['pt-BR', 'BRL', 3],
    ] as const) {
      expect(drawn(locale, currency, total)).toBe(expected(locale, currency, total));
    }
  });

  it('a currency format without a currency fails at every render: the currency is the context’s to give', () => {
    const document = [{ type: 'text', value: 1, format: { kind: 'currency' } }];
    for (let round = 0; round < 2; round += 1) expect(renderDocument(document).textContent).toContain("format.kind 'currency' sem moeda");
  });
});
