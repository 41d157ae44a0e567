import { isDocumentObject, readOwnMember } from '@mfe/interface';
import { schemaWarnOnce } from '../diagnostics/schemaLog';
import { resolveSchemaGlyphChain } from '../icons/resolveSchemaGlyphChain';
import type { SchemaContext, SchemaNode, SchemaStyle } from '../model/schemaTypes';
import type { SchemaNodeRenderer } from '../nodeRegistry';
import { resolveStyleLength, resolveText } from '../resolve/derivedResolvers';
import { resolveValue } from '../resolve/resolveValue';
import { member, nodeStyle } from './nodeMembers';

/** The glyph size: `size`, else the style's width, then height; lengths not in pixels are skipped. */
function iconSize(node: SchemaNode, ctx: SchemaContext, style: SchemaStyle | undefined): number | undefined {
  const size = resolveStyleLength(resolveValue(member(node, 'size'), ctx));
  if (size !== undefined) return size;
  for (const key of ['width', 'height'] as const) {
    const length = resolveStyleLength(style ? readOwnMember(style, key) : undefined, (text) =>
      schemaWarnOnce(
        `icon-style:${key}:${text}`,
        `[@mfe/schema] nó icon: style.${key} = "${text}" não é um comprimento em px — o tamanho do glifo vem do default do primitivo. Use número (${key}: 24) ou px ("24px"), ou declare 'size'.`,
      ),
    );
    if (length !== undefined) return length;
  }
  return undefined;
}

/** `icon`: a vector glyph from the node's own paths, the theme's icons or the glyph registry. */
export const renderIcon: SchemaNodeRenderer = (node, ctx, _renderChildren, key) => {
  const SvgIcon = ctx.platform?.SvgIcon;
  if (!SvgIcon) return null;
  const nameRaw = member(node, 'name') !== undefined ? member(node, 'name') : member(node, 'icon');
  const { glyph } = resolveSchemaGlyphChain({
    inline: resolveValue(member(node, 'd'), ctx),
    name: resolveText(nameRaw, ctx) ?? '',
    themeIcons: isDocumentObject(ctx.theme) ? readOwnMember(ctx.theme, 'icons') : undefined,
  });
  const style = nodeStyle(node, ctx);
  const strokeWidth = resolveValue(member(node, 'strokeWidth'), ctx);
  const color = resolveText(member(node, 'color'), ctx);
  // Member by member: spreading the glyph record costs tens of microseconds an icon on a long screen.
  return (
    <SvgIcon
      key={key}
      d={glyph.d}
      fill={glyph.fill}
      stroke={glyph.stroke}
      strokeLinecap={glyph.strokeLinecap}
      strokeLinejoin={glyph.strokeLinejoin}
      viewBox={resolveText(member(node, 'viewBox'), ctx) ?? glyph.viewBox}
      strokeWidth={typeof strokeWidth === 'number' ? strokeWidth : glyph.strokeWidth}
      size={iconSize(node, ctx, style)}
      style={color === undefined ? style : { ...style, color }}
    />
  );
};
