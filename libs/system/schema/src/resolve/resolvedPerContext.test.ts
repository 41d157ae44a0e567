import { describe, expect, it } from 'vitest';
import type { SchemaContext, SchemaNode } from '../model/schemaTypes';
import { nodeStyle } from '../kinds/nodeMembers';

const context = (primary: string): SchemaContext => ({ theme: { colors: { primary } }, platform: {}, bindings: {} });

// A style object resolves once per context; a new context or a new document never reads an old result.
describe('a style kept per document object and context', () => {
  it('resolves a style with references in each context, back and forth', () => {
    const node = { type: 'box', style: { color: '$theme.colors.primary', padding: 4 } };
    const [red, blue] = [context('red'), context('blue')];
    const drawn = [red, blue, red, red].map((ctx) => nodeStyle(node, ctx));
    expect(drawn).toEqual([
      { color: 'red', padding: 4 },
      { color: 'blue', padding: 4 },
      { color: 'red', padding: 4 },
      { color: 'red', padding: 4 },
    ]);
    // The same context draws the same (frozen) object: the primitives keep their work per style.
    expect(drawn[3]).toBe(drawn[2]);
    expect(Object.isFrozen(drawn[2])).toBe(true);
  });

  it('shares a style without references between contexts, and reads a new style object afresh', () => {
    const node = { type: 'box', style: { padding: 4 } };
    const first = nodeStyle(node, context('red'));
    expect(nodeStyle(node, context('blue'))).toBe(first);
    expect(nodeStyle({ type: 'box', style: { padding: 8 } }, context('red'))).toEqual({ padding: 8 });
    expect(() => ((first as Record<string, unknown>).padding = 9)).toThrow();
  });

  it('gives nothing for a style that is not a record', () => {
    expect((['$theme.colors.primary', [{ padding: 1 }], null, 3] as unknown[]).map((style) => nodeStyle({ type: 'box', style } as SchemaNode, context('red')))).toEqual([undefined, undefined, undefined, undefined]);
  });
});
