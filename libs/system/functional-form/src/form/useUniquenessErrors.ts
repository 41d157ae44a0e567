import { latestFieldCheck, type FunctionalConfig } from '@mfe/functional-runtime';
import { useEffect, useMemo, useState } from 'react';
import { isUnanswered, uniquenessFields, type FieldErrors } from './formValidation';

/** How long typing must pause before the server is asked whether a value is free. */
export const UNIQUENESS_DEBOUNCE_MS = 350;

/**
 * The server's answers on uniqueness, per field key. A round starts once the draft has not changed
 * for the pause, skips fields that already fail or are blank, and is abandoned by any newer change;
 * an answer about an older value never lands (`latestFieldCheck`).
 */
export function useUniquenessErrors(
  config: FunctionalConfig | null,
  draft: Record<string, unknown> | null,
  syncErrors: FieldErrors,
  validateAsync: (key: string, value: unknown) => Promise<string | null>,
): FieldErrors {
  const [errors, setErrors] = useState<FieldErrors>({});
  const check = useMemo(() => latestFieldCheck((key: string, value: unknown) => validateAsync(key, value)), [validateAsync]);

  useEffect(() => {
    if (!config || !draft) return;
    const fields = uniquenessFields(config, draft);
    if (fields.length === 0) return;
    let cancelled = false;
    const timer = setTimeout(() => {
      void (async () => {
        const round: FieldErrors = {};
        for (const field of fields) {
          const value = draft[field.key];
          if (syncErrors[field.key] || isUnanswered(value)) {
            round[field.key] = null;
            continue;
          }
          const message = await check(field.key, value);
          if (cancelled) return;
          if (message !== undefined) round[field.key] = message;
        }
        if (!cancelled) setErrors((previous) => ({ ...previous, ...round }));
      })();
    }, UNIQUENESS_DEBOUNCE_MS);
    return () => {
      cancelled = true;
      clearTimeout(timer);
    };
    // A round follows the draft; the synchronous errors are derived from it.
  }, [config, draft, check]);

  return errors;
}
