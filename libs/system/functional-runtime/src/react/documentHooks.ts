import type { FunctionalConfig } from '../config/functionalConfig';
import { fetchDefinition, loadFunctionalConfig, peekDefinition, peekFunctionalConfig } from '../config/loaders';
import { useLoadedDocument } from './useLoadedDocument';

/** A domain's configuration document by URL, loaded once per URL for the page. */
export function useFunctionalConfig(url: string): { config: FunctionalConfig | null; loading: boolean; error: string | null } {
  const { value, loading, error } = useLoadedDocument(
    url,
    peekFunctionalConfig,
    loadFunctionalConfig,
    '[functional-config] load erro:',
    'Falha ao carregar a configuração da tela.',
  );
  return { config: value, loading, error };
}

/** A definitions document by URL, loaded once per URL for the page. */
export function useDefinition(url: string): { definition: unknown; loading: boolean; error: string | null } {
  const { value, loading, error } = useLoadedDocument(url, peekDefinition, fetchDefinition, '[definition] load erro:', 'Falha ao carregar definições da tela.');
  return { definition: value, loading, error };
}
