import { readOwnMember } from '@mfe/interface';
import { logOnce } from '../../resolvers/logOnce';
import { jsonText } from '../../resolvers/textForm';

/**
 * Reports (once per distinct text) a node that carries a raw tag (`as`) or raw DOM attributes
 * (`attrs`); the node is drawn without them. A "data-source" may carry `as`: there it names its
 * data, not a tag.
 */
export function reportDialect(node: Record<string, unknown>, type: string): void {
  const offending = [
    ...(readOwnMember(node, 'as') !== undefined && type !== 'data-source' ? ['as'] : []),
    ...(readOwnMember(node, 'attrs') !== undefined ? ['attrs'] : []),
  ];
  if (offending.length === 0) return;
  logOnce(
    'error',
    `[SchemaSlot] nó '${type}' usa ${offending.join('/')} (dialeto de ambiente banido) — vocabulário canônico não aceita tag/atributo DOM crus. Use um nó semântico registrado (heading/paragraph/nav) e remova a chave (node=${jsonText(node).slice(0, 160)}).`,
  );
}
