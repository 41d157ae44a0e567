import { createKeyedRegistry } from '@mfe/interface/keyed-registry';
import type { SchemaNodeDefinition, SchemaNodeRenderInput } from './nodeKindTypes';

/** The shell engine's node kinds by type. A kind registered twice is a plugin collision: it fails. */
const kinds = createKeyedRegistry<SchemaNodeDefinition>({
  refuse: (type) => new Error(`[SchemaSlot] node type '${type}' já registrado — colisão de plugin é fail-fast.`),
});

/**
 * Adds a node kind to the shell's schema engine; a type already registered fails.
 *
 * @example
 * registerSchemaNodeType({ type: 'spacer', render: ({ style }) => <View style={style} /> });
 */
export function registerSchemaNodeType(definition: SchemaNodeDefinition): void {
  kinds.register(definition.type, definition);
}

/** The definition of a node kind, or undefined when nothing registered it. */
export function getSchemaNodeType(type: string): SchemaNodeDefinition | undefined {
  return kinds.get(type);
}

/**
 * Registers a kind that draws through another one with its own element (a "nav" is a "box"
 * drawn as "nav"). The base must already be registered: the wrapper looks it up once, here.
 */
export function registerWrapperNodeType(type: string, base: string, tagFor: (input: SchemaNodeRenderInput) => string): void {
  const baseKind = kinds.get(base);
  if (!baseKind) {
    throw new Error(
      `[SchemaSlot] nó '${type}' depende do plugin '${base}', que não está registrado. Ordem de registro quebrada — confira os imports de schemaNodeTypes.`,
    );
  }
  registerSchemaNodeType({ type, render: (input) => baseKind.render({ ...input, tag: tagFor(input) }) });
}
