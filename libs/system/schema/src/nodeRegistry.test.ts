import { describe, expect, it } from 'vitest';
import { getSchemaNode, getSchemaNodeOwner, HOST_NODE_OWNER, listSchemaNodeTypes, registerSchemaNode } from './nodeRegistry';

describe('node registry', () => {
  it('keeps registration order, defaults the owner to the host and lets a later registration replace a kind', () => {
    const first = () => 'first';
    const second = () => 'second';
    registerSchemaNode('alpha', first);
    registerSchemaNode('beta', first, 'lib-x');
    registerSchemaNode('alpha', second, 'lib-y');
    expect(listSchemaNodeTypes()).toEqual(['alpha', 'beta']);
    expect(getSchemaNode('alpha')).toBe(second);
    expect(getSchemaNodeOwner('alpha')).toBe('lib-y');
    expect(getSchemaNodeOwner('beta')).toBe('lib-x');
    expect(getSchemaNode('gamma')).toBeUndefined();
    expect(getSchemaNodeOwner('gamma')).toBeUndefined();
    registerSchemaNode('gamma', first);
    expect(getSchemaNodeOwner('gamma')).toBe(HOST_NODE_OWNER);
  });
});
