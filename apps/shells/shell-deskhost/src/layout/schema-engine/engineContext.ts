import { createContext, useContext } from 'react';
import type { ResolverContext } from '../../resolvers/resolverContext';
import type { WebSlotProps } from '../slots/webSlotProps';

/** What one schema slot shares with every node of its tree. */
export interface SchemaEngineState {
  slotProps: WebSlotProps;
  /** The slot's resolver context. */
  context: ResolverContext;
  /** Published results by id ("$result"); empty until a node publishes one. */
  results: ReadonlyMap<string, unknown>;
  isOpen: (id: string, fallback: boolean) => boolean;
  setOpen: (id: string, open: boolean) => void;
  publishResult: (id: string, value: unknown) => void;
  /** Enrols a disclosure in its exclusive group; answers the remover. */
  joinDisclosureGroup: (group: string, id: string, defaultOpen: boolean) => () => void;
}

export const SchemaEngineContext = createContext<SchemaEngineState | null>(null);
SchemaEngineContext.displayName = 'SchemaEngineContext';

/** The enclosing schema slot's state; a node drawn outside a schema slot is a programming error. */
export function useSchemaEngine(): SchemaEngineState {
  const engine = useContext(SchemaEngineContext);
  if (!engine) throw new Error('[SchemaSlot] nó de schema renderizado fora de um schema slot.');
  return engine;
}
