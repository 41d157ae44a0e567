import { describe, expect, it } from 'vitest';
import { nodeStyle } from '../kinds/nodeMembers';
import type { SchemaContext, SchemaNode } from '../model/schemaTypes';

const context = (primary: string): SchemaContext => ({ theme: { colors: { primary } }, platform: {}, bindings: {} });

// A style without references resolves once for its object; one with references never gives an old result.
describe('a node style kept per document object', () => {
  it('resolves a style with references in each context, back and forth, and after its data changed in place', () => {
    const node = { type: 'box', style: { color: '$theme.colors.primary', padding: 4 } };
    const [red, blue] = [context('red'), context('blue')];
    expect([red, blue, red].map((ctx) => nodeStyle(node, ctx))).toEqual([
      { color: 'red', padding: 4 },
      { color: 'blue', padding: 4 },
      { color: 'red', padding: 4 },
    ]);
    (red.theme as { colors: { primary: string } }).colors.primary = 'green';
    expect(nodeStyle(node, red)).toEqual({ color: 'green', padding: 4 });
  });

  it('shares one frozen style without references between contexts, and reads a new style object afresh', () => {
    const node = { type: 'box', style: { padding: 4, label: 'US 5' } };
    const first = nodeStyle(node, context('red'));
    expect(nodeStyle(node, context('blue'))).toBe(first);
    expect(Object.isFrozen(first)).toBe(true);
    expect(nodeStyle({ type: 'box', style: { padding: 8 } }, context('red'))).toEqual({ padding: 8 });
  });

  it('gives nothing for a style that is not a record', () => {
    const styles: unknown[] = ['$theme.colors.primary', [{ padding: 1 }], null, 3];
    expect(styles.map((style) => nodeStyle({ type: 'box', style } as SchemaNode, context('red')))).toEqual([undefined, undefined, undefined, undefined]);
  });
});
