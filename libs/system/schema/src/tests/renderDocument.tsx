import { render } from '@testing-library/react';
import type { SchemaContext, SchemaNode } from '../model/schemaTypes';
import { renderSchemaNodes } from '../render/renderSchemaNodes';
import { testWebPrimitives } from './webPrimitives';

/** A context over the test primitives, with what the case gives laid over it. */
export function testContext(overrides: Partial<SchemaContext> = {}): SchemaContext {
  return { theme: {}, platform: testWebPrimitives, bindings: {}, ...overrides };
}

/** Mounts a document the way a host does and returns the container it was drawn into. */
export function renderDocument(document: unknown, ctx: SchemaContext = testContext()): HTMLElement {
  const { container } = render(<>{renderSchemaNodes(document as SchemaNode[], ctx, 'doc')}</>);
  return container;
}

/** One drawn element as a test reads it back: tag, the props its primitive received, children. */
export type Outline = string | { tag: string; attrs?: Record<string, string>; children?: Outline[] };

/** The drawn tree in a compact form; text nodes are their text. */
export function outline(container: Element): Outline[] {
  return [...container.childNodes].map(outlineNode).filter((node): node is Outline => node !== undefined);
}

function outlineNode(node: ChildNode): Outline | undefined {
  if (node.nodeType === 3) return node.textContent ?? '';
  if (node.nodeType !== 1) return undefined;
  const element = node as Element;
  const attrs: Record<string, string> = {};
  for (const { name, value } of element.attributes) if (name !== 'data-primitive') attrs[name.replace(/^data-/, '')] = value;
  const children = outline(element);
  return {
    tag: element.tagName.toLowerCase(),
    ...(Object.keys(attrs).length > 0 ? { attrs } : {}),
    ...(children.length > 0 ? { children } : {}),
  };
}
