import { createContext, useContext } from 'react';
import type { QueryState } from './queryState';

/** The draft of the URL query that the query controls inside a "query-draft" edit. */
export interface QueryDraft {
  state: QueryState;
  update: (next: QueryState) => void;
}

export const QueryDraftContext = createContext<QueryDraft | null>(null);
QueryDraftContext.displayName = 'QueryDraftContext';

/** The enclosing draft, or null when the controls act on the URL directly. */
export function useQueryDraft(): QueryDraft | null {
  return useContext(QueryDraftContext);
}
