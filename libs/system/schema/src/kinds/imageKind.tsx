import type { SchemaContext, SchemaNode } from '../model/schemaTypes';
import type { SchemaNodeRenderer } from '../nodeRegistry';
import { resolveNumber, resolveStyle, resolveText } from '../resolve/derivedResolvers';
import { resolveValue } from '../resolve/resolveValue';
import { member, nodeStyle, requirePrimitive } from './nodeMembers';

const IMAGE_FITS: ReadonlySet<unknown> = new Set(['cover', 'contain']);

function imageNumber(node: SchemaNode, ctx: SchemaContext, key: 'aspectRatio' | 'radius'): number | undefined {
  return resolveNumber(
    member(node, key),
    ctx,
    (value) => `nó 'image' com '${key}' inválido (esperado number, veio ${JSON.stringify(value)}). O contrato é { type: 'image', ${key}: <number> }.`,
  );
}

function imageFit(node: SchemaNode, ctx: SchemaContext): string | undefined {
  const fit = resolveValue(member(node, 'fit'), ctx);
  if (fit === undefined) return undefined;
  if (!IMAGE_FITS.has(fit)) throw new Error(`nó 'image' com 'fit' inválido (${JSON.stringify(fit)}) — aceita apenas 'cover'|'contain'.`);
  return fit as string;
}

/**
 * `image`: the source (`src`, else `asset`); with no usable source (blank, or a theme token that
 * did not resolve) and a `fallbackText`, that text in its place.
 */
export const renderImage: SchemaNodeRenderer = (node, ctx, _renderChildren, key) => {
  const srcRaw = member(node, 'src') !== undefined ? member(node, 'src') : member(node, 'asset');
  const src = resolveText(srcRaw, ctx) ?? '';
  const style = nodeStyle(node, ctx);
  const fallbackText = resolveText(member(node, 'fallbackText'), ctx);
  if ((src.trim() === '' || src.startsWith('$theme.')) && fallbackText !== undefined) {
    const Text = requirePrimitive(ctx, 'image', 'Text');
    return (
      <Text key={key} style={{ ...style, ...resolveStyle(member(node, 'fallbackStyle'), ctx) }}>
        {fallbackText}
      </Text>
    );
  }
  const Image = requirePrimitive(ctx, 'image', 'Image');
  const onLoad = member(node, 'onLoad');
  return (
    <Image
      key={key}
      src={src}
      alt={resolveText(member(node, 'alt'), ctx) ?? ''}
      style={style}
      placeholder={resolveText(member(node, 'placeholder'), ctx)}
      aspectRatio={imageNumber(node, ctx, 'aspectRatio')}
      radius={imageNumber(node, ctx, 'radius')}
      fit={imageFit(node, ctx)}
      onLoad={typeof onLoad === 'function' ? onLoad : undefined}
    />
  );
};
