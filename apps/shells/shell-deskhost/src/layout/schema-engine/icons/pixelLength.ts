import { logOnce } from '../../../resolvers/logOnce';

const PIXELS = /^-?\d+(?:\.\d+)?(?:px)?$/i;

/**
 * A length in pixels: a finite number, or text such as "24" or "24px". Other text is ignored
 * with a warning naming the field (once per field and value); other values are ignored silently.
 */
export function pixelLength(value: unknown, field: string): number | undefined {
  if (typeof value === 'number') return Number.isFinite(value) ? value : undefined;
  if (typeof value !== 'string') return undefined;
  if (PIXELS.test(value)) return Number.parseFloat(value);
  logOnce(
    'warn',
    `[SchemaSlot] nó icon: ${field} = "${value}" não é um comprimento em px — o tamanho do glifo vem do default (18px). Use número (24) ou px ("24px").`,
  );
  return undefined;
}
