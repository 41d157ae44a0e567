import type { ReactNode } from 'react';
import type { SchemaContext } from '../model/schemaTypes';
import { getSchemaNode, listSchemaNodeTypes } from '../nodeRegistry';
import { renderSchemaFailure } from './renderSchemaFailure';

/**
 * Every node kind a document names, in first-seen order: a walk of the whole value (node lists
 * under any key, and any other object with a `type` text), skipping styles. Cycle-safe.
 */
export function collectDeclaredNodeTypes(nodes: unknown): string[] {
  const types = new Set<string>();
  const seen = new Set<object>();
  const visit = (value: unknown): void => {
    if (typeof value !== 'object' || value === null || seen.has(value)) return;
    seen.add(value);
    if (Array.isArray(value)) {
      value.forEach(visit);
      return;
    }
    const record = value as Record<string, unknown>;
    const type = Object.hasOwn(record, 'type') ? record.type : undefined;
    if (typeof type === 'string' && type !== '') types.add(type);
    for (const key of Object.keys(record)) if (key !== 'style') visit(record[key]);
  };
  visit(nodes);
  return [...types];
}

/** The kinds a document names that no renderer serves, sorted; empty when the vocabulary covers it. */
export function findUnknownSchemaNodeTypes(nodes: unknown): string[] {
  return collectDeclaredNodeTypes(nodes)
    .filter((type) => getSchemaNode(type) === undefined)
    .sort();
}

/** The failure a host draws when a document needs kinds this page does not have. */
export function renderSchemaVocabularyFailure(missingTypes: string[], ctx: SchemaContext, key: string): ReactNode {
  const registered = listSchemaNodeTypes().sort().join(', ');
  const pronoun = missingTypes.length === 1 ? 'ele' : 'eles';
  return renderSchemaFailure(
    `layout declara ${missingTypes.length} tipo(s) de nó sem renderer registrado neste host: ${missingTypes.join(', ')} — vocabulário suportado aqui: [${registered}]. Corrija o 'type' no layout JSON ou registre a capability que provê ${pronoun} via registerSchemaNode.`,
    ctx,
    key,
  );
}
