import { createContext, useContext, type ReactNode } from 'react';

/** One flow a form may offer for a segment (a document kind, a contact channel). */
export interface FlowCatalogEntry {
  typeCode: string;
  label: string;
  validator?: string;
  appliesTo?: string[];
}

/** Loads the flow catalogue of one segment. */
export type FlowCatalogLoader = (segment: string) => Promise<FlowCatalogEntry[]>;

const FlowCatalogContext = createContext<FlowCatalogLoader | null>(null);

/** Lends a flow catalogue loader to the inputs below it. */
export function FlowCatalogProvider({ loader, children }: { loader: FlowCatalogLoader; children?: ReactNode }) {
  return <FlowCatalogContext.Provider value={loader}>{children}</FlowCatalogContext.Provider>;
}

/** The nearest flow catalogue loader, or null outside a provider. */
export function useFlowCatalogLoader(): FlowCatalogLoader | null {
  return useContext(FlowCatalogContext);
}
