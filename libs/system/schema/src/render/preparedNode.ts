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

/** A node list as the renderer reads it: its entries, and their keys under the last prefix used. */
export interface PreparedList {
  entries: readonly PreparedNode[];
  prefix: string;
  keys: readonly string[];
}

const preparedLists = new WeakMap<readonly unknown[], PreparedList>();

function keysUnder(prefix: string, count: number): string[] {
  const keys = new Array<string>(count);
  for (let index = 0; index < count; index += 1) keys[index] = `${prefix}-${index}`;
  return keys;
}

/**
 * A node list read once per list object (one lookup for the list, not one per node), with the
 * keys of its nodes under `prefix`. A list drawn under another prefix (a collection's template,
 * once per item) gets its keys made again.
 */
export function preparedList(nodes: readonly unknown[], prefix: string): PreparedList {
  let prepared = preparedLists.get(nodes);
  // A list grown or cut in place is read again (its nodes stay read once each).
  if (prepared === undefined || prepared.entries.length !== nodes.length) {
    prepared = { entries: nodes.map(preparedNode), prefix, keys: keysUnder(prefix, nodes.length) };
    preparedLists.set(nodes, prepared);
  } else if (prepared.prefix !== prefix) {
    prepared.prefix = prefix;
    prepared.keys = keysUnder(prefix, nodes.length);
  }
  return prepared;
}
