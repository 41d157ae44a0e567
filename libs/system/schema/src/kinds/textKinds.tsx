import { formattedOrRawText, rawText } from '../format/resolveFormattedText';
import type { SchemaContext, SchemaNode } from '../model/schemaTypes';
import type { SchemaNodeRenderer } from '../nodeRegistry';
import { classifyValue, resolveClassified, type ClassifiedValue } from '../resolve/classifiedValue';
import { resolveValue } from '../resolve/resolveValue';
import { member, nodeStyle, requirePrimitive } from './nodeMembers';

/** What a text node prints, read once per node object (documents are immutable values). */
interface TextSource {
  value: ClassifiedValue;
  format: unknown;
  /** The text itself when it is a literal without format: the same in every context. */
  fixed: string | undefined;
}

function readTextSource(node: SchemaNode): TextSource {
  const declared = member(node, 'value');
  const value = classifyValue(declared !== undefined ? declared : member(node, 'text'));
  const format = member(node, 'format');
  const fixed = value.literal && format === undefined ? rawText(value.value) : undefined;
  return { value, format, fixed };
}

const textSources = new WeakMap<SchemaNode, TextSource>();

/** The text a text kind prints: `value` (else `text`), resolved and formatted. */
function printedText(node: SchemaNode, ctx: SchemaContext): string {
  let source = textSources.get(node);
  if (source === undefined) {
    source = readTextSource(node);
    textSources.set(node, source);
  }
  return source.fixed ?? formattedOrRawText(resolveClassified(source.value, ctx), source.format, ctx);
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
