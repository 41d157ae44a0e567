import type { SchemaNodeDefinition } from '../nodeKindTypes';

const refused = (type: string, reason: string): SchemaNodeDefinition => ({
  type,
  render: () => {
    throw new Error(`[SchemaSlot] nó '${type}' — NÃO SUPORTADO no shell-deskhost (PDV): ${reason} Este layout não pode ser usado neste shell.`);
  },
});

/** Kinds the document format knows that this station cannot draw: a layout using them fails. */
export const REFUSED_KINDS: readonly SchemaNodeDefinition[] = [
  refused('map', 'não existe primitiva de mapa aqui (divergência deliberada, ver schema-engines-parity.md).'),
  refused('geo-position', 'não existe capability de geolocalização aqui (divergência deliberada, ver schema-engines-parity.md).'),
  refused('action', 'mutação declarativa ainda não foi portada pra este weblayout (divergência registrada, ver schema-engines-parity.md).'),
];
