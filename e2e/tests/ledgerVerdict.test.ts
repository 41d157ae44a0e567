import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { judgeLedger, type LedgerWrite } from '../soak/ledgerVerdict.ts';
import { createSeededRandom } from '../soak/seededRandom.ts';

const write = (clientRequestId: string, receipts = 1, status = 201): LedgerWrite => ({ clientRequestId, receipts, status });

describe('the fault-injection run judges the server ledger', () => {
  const queued = new Map([
    ['caixa', ['a1', 'a2', 'a3']],
    ['gerente', ['b1', 'b2']],
  ]);
  const cases: Array<{ name: string; ledger: LedgerWrite[]; expect: Partial<ReturnType<typeof judgeLedger>> }> = [
    {
      name: 'subjects interleaved, each in its order, repeats counted',
      ledger: [write('a1'), write('b1', 3), write('a2'), write('b2'), write('a3', 2)],
      expect: { queued: 5, accepted: 5, duplicates: 3, lost: [], refused: [], outOfOrder: [] },
    },
    {
      name: 'a write the server never received is lost',
      ledger: [write('a1'), write('a3'), write('b1'), write('b2')],
      expect: { accepted: 4, lost: ['a2'], outOfOrder: [] },
    },
    {
      name: 'a write that overtook an earlier one of its subject breaks the order',
      ledger: [write('a2'), write('a1'), write('a3'), write('b1'), write('b2')],
      expect: { accepted: 5, outOfOrder: ['caixa'] },
    },
    {
      name: 'a write the server refused is not accepted',
      ledger: [write('a1'), write('a2', 1, 422), write('a3'), write('b1'), write('b2')],
      expect: { accepted: 4, refused: ['a2'], outOfOrder: [] },
    },
  ];
  for (const { name, ledger, expect } of cases) {
    it(name, () => {
      const verdict = judgeLedger(queued, ledger);
      for (const [key, value] of Object.entries(expect)) assert.deepEqual(verdict[key as keyof typeof verdict], value, key);
    });
  }

  it('draws the same choices from the same seed, and others from another', () => {
    const draw = (seed: number) => {
      const random = createSeededRandom(seed);
      return Array.from({ length: 20 }, () => random.between(100, 400));
    };
    assert.deepEqual(draw(42), draw(42));
    assert.notDeepEqual(draw(42), draw(43));
    assert.ok(draw(7).every((n) => Number.isInteger(n) && n >= 100 && n <= 400));
  });
});
