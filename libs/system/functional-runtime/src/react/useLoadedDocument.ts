import { useEffect, useState } from 'react';

interface LoadedDocument<T> {
  value: T | null;
  loading: boolean;
  error: string | null;
}

/**
 * A document by URL through a page-wide loader: at once when already loaded (first render
 * included), else loading; a failure is logged with `logTag` and shown as `failureText`. An answer
 * for a URL the component no longer wants, or after it unmounted, is dropped.
 */
export function useLoadedDocument<T>(
  url: string,
  peek: (url: string) => T | undefined,
  load: (url: string) => Promise<T>,
  logTag: string,
  failureText: string,
): LoadedDocument<T> {
  const [state, setState] = useState<{ url: string } & LoadedDocument<T>>(() => ({ url, value: null, loading: false, error: null }));
  const known = url ? peek(url) : undefined;

  useEffect(() => {
    if (!url || peek(url) !== undefined) return;
    let current = true;
    setState({ url, value: null, loading: true, error: null });
    load(url).then(
      (value) => {
        if (current) setState({ url, value, loading: false, error: null });
      },
      (error: unknown) => {
        if (!current) return;
        console.error(logTag, url, error);
        setState({ url, value: null, loading: false, error: failureText });
      },
    );
    return () => {
      current = false;
    };
  }, [url, peek, load, logTag, failureText]);

  if (!url) return { value: null, loading: false, error: null };
  if (known !== undefined) return { value: known, loading: false, error: null };
  if (state.url !== url) return { value: null, loading: true, error: null };
  return { value: state.value, loading: state.loading || (state.value === null && state.error === null), error: state.error };
}
