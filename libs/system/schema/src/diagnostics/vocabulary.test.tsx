import { afterEach, describe, expect, it, vi } from 'vitest';
import '../kinds/registerCoreSchemaNodes';
import { testContext } from '../tests/renderDocument';
import { render } from '@testing-library/react';
import { listSchemaNodeTypes } from '../nodeRegistry';
import { collectDeclaredNodeTypes, findUnknownSchemaNodeTypes, renderSchemaVocabularyFailure } from './vocabulary';

afterEach(() => vi.restoreAllMocks());

describe('vocabulary check', () => {
  const cyclic: Record<string, unknown> = { type: 'box' };
  cyclic.children = [cyclic, { type: 'texto' }];

  it('collects each kind once in first-seen order, under any key but style, cycle-safe', () => {
    const document = [
      { type: 'stack', children: [{ type: 'text' }, { type: 'stak', hidden: true }] },
      { type: 'collection', itemTemplate: [{ type: 'badge' }], empty: [{ type: 'text' }], style: { type: 'no-style' } },
      { type: 'map', markers: [{ type: 'pin' }], fallback: [{ type: '' }] },
      cyclic,
    ];
    expect(collectDeclaredNodeTypes(document)).toEqual(['stack', 'text', 'stak', 'collection', 'badge', 'map', 'pin', 'box', 'texto']);
  });

  it('lists the kinds without renderer, sorted, even in branches that are not rendered', () => {
    expect(findUnknownSchemaNodeTypes([{ type: 'stack', children: [{ type: 'zeta', hidden: true }, { type: 'alfa' }, { type: 'text' }] }])).toEqual([
      'alfa',
      'zeta',
    ]);
    expect(findUnknownSchemaNodeTypes([{ type: 'text' }])).toEqual([]);
  });

  it('renders the vocabulary failure with the supported kinds', () => {
    const errors = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    render(<>{renderSchemaVocabularyFailure(['alfa'], testContext(), 'v')}</>);
    // The supported list is whatever this page registered, sorted (the library's kinds at least).
    const supported = listSchemaNodeTypes().sort().join(', ');
    expect(supported.split(', ')).toEqual(
      expect.arrayContaining(
        'badge-fetch box collection disclosure divider field heading icon image map nav paragraph scroll search-field spacer stack text title'.split(' '),
      ),
    );
    expect(errors.mock.calls[0][0]).toBe(
      `[@mfe/schema] layout declara 1 tipo(s) de nó sem renderer registrado neste host: alfa — vocabulário suportado aqui: [${supported}]. Corrija o 'type' no layout JSON ou registre a capability que provê ele via registerSchemaNode.`,
    );
    renderSchemaVocabularyFailure(['a', 'b'], testContext(), 'v');
    expect(errors.mock.calls[1][0]).toMatch(/: a, b — .*provê eles via/);
  });
});
