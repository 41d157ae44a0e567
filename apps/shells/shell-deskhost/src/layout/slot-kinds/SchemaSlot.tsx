import { logOnce } from '../../resolvers/logOnce';
import type { WebSlotProps } from '../slots/webSlotProps';

/**
 * The fallback for every slot pair nothing registered. The shell's schema engine renders those
 * from their `props.nodes`; until it is part of the shell, such a slot draws nothing and says so
 * once per pair.
 */
export function SchemaSlot({ slot }: Pick<WebSlotProps, 'slot'>) {
  logOnce(
    'warn',
    `[SchemaSlot] slot "${slot.component}::${slot.variant}" sem renderer registrado; o motor de schema ainda nao faz parte deste shell, nada foi desenhado.`,
  );
  return null;
}
