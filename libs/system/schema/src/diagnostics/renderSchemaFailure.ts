import type { ReactNode } from 'react';
import type { SchemaContext } from '../model/schemaTypes';
import { isSchemaDevMode } from './isSchemaDevMode';
import { renderSchemaDiagnostic } from './renderSchemaDiagnostic';
import { schemaError } from './schemaLog';

/** Logs a node's failure; draws the marker in development and nothing in production. */
export function renderSchemaFailure(detail: string, ctx: SchemaContext, key: string): ReactNode {
  schemaError(`[@mfe/schema] ${detail}`);
  return isSchemaDevMode() ? renderSchemaDiagnostic(detail, ctx, key) : null;
}
