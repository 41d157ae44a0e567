import { formattedOrRawText } from '../format/resolveFormattedText';
import type { SchemaContext, SchemaNode } from '../model/schemaTypes';
import type { SchemaNodeRenderer } from '../nodeRegistry';
import { resolveValue } from '../resolve/resolveValue';
import { member, nodeStyle, requirePrimitive } from './nodeMembers';

/** The text a text kind prints: `value` (else `text`), resolved and formatted. */
function printedText(node: SchemaNode, ctx: SchemaContext): string {
  const value = member(node, 'value');
  const raw = value !== undefined ? value : member(node, 'text');
  return formattedOrRawText(resolveValue(raw, ctx), member(node, 'format'), ctx);
}

function textKind(kind: string, semanticTag?: (node: SchemaNode, ctx: SchemaContext) => string): SchemaNodeRenderer {
  return (node, ctx, _renderChildren, key) => {
    const Text = requirePrimitive(ctx, kind, 'Text');
    return (
      <Text key={key} style={nodeStyle(node, ctx)} semanticTag={semanticTag?.(node, ctx)}>
        {printedText(node, ctx)}
      </Text>
    );
  };
}

const HEADING_TAGS = ['h1', 'h2', 'h3', 'h4', 'h5', 'h6'];

/** `heading` level: a finite number (truncated), else 2, clamped to 1..6. Numeric text is not a number. */
function headingTag(node: SchemaNode, ctx: SchemaContext): string {
  const level = resolveValue(member(node, 'level'), ctx);
  const truncated = typeof level === 'number' && Number.isFinite(level) ? Math.trunc(level) : 2;
  return HEADING_TAGS[Math.min(6, Math.max(1, truncated)) - 1];
}

export const renderText = textKind('text');
export const renderTitle = textKind('title');
export const renderHeading = textKind('heading', headingTag);
export const renderParagraph = textKind('paragraph', () => 'p');
