import type { SchemaNode } from '../model/schemaTypes';

/**
 * Documents are immutable values. They come parsed from the network, and a host that wants another
 * screen passes a new document object; the library never edits one. So what it reads from a node
 * object is read once per object and kept, weakly, for as long as the document lives: a document
 * edited in place keeps drawing what was read from it first.
 */
export interface PreparedNode {
  /** The record the kind's renderer reads; {} for a node that is not a record. */
  node: SchemaNode;
  /** The kind name as the document wrote it; a node that is not a record has none ("undefined"). */
  type: string;
  /** The own `hidden` member, when there is one to evaluate. */
  hidden: unknown;
}

const NOT_A_RECORD: PreparedNode = Object.freeze({ node: Object.freeze({}) as SchemaNode, type: String(undefined), hidden: undefined });
const preparedNodes = new WeakMap<object, PreparedNode>();

function prepare(node: SchemaNode): PreparedNode {
  const hidden = Object.hasOwn(node, 'hidden') ? node.hidden : undefined;
  return { node, type: String(Object.hasOwn(node, 'type') ? node.type : undefined), hidden: hidden ?? undefined };
}

/** What the renderer needs of one entry of a node list, read once per node object. */
export function preparedNode(raw: unknown): PreparedNode {
  if (typeof raw !== 'object' || raw === null) return NOT_A_RECORD;
  let prepared = preparedNodes.get(raw);
  if (prepared === undefined) {
    prepared = prepare(raw as SchemaNode);
    preparedNodes.set(raw, prepared);
  }
  return prepared;
}
