import { latestFieldCheck, type FunctionalConfig } from '@mfe/functional-runtime';
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { isUnanswered, uniquenessFields, type FieldErrors } from './formValidation';

/** How long typing must pause before the server is asked whether a value is free. */
export const UNIQUENESS_DEBOUNCE_MS = 350;

export interface UniquenessChecks {
  /** The server's answers so far, per field key. */
  errors: FieldErrors;
  /** Runs the round now (a submit cannot wait for the pause) and answers its errors. */
  checkNow(): Promise<FieldErrors>;
}

/**
 * The server's answers on uniqueness. A round starts once the draft has not changed for the
 * pause, skips fields that already fail or are blank, and is abandoned by any newer change; an
 * answer about an older value never lands (`latestFieldCheck`).
 */
export function useUniquenessErrors(
  config: FunctionalConfig | null,
  draft: Record<string, unknown> | null,
  syncErrors: FieldErrors,
  validateAsync: (key: string, value: unknown) => Promise<string | null>,
): UniquenessChecks {
  const [errors, setErrors] = useState<FieldErrors>({});
  const check = useMemo(() => latestFieldCheck((key: string, value: unknown) => validateAsync(key, value)), [validateAsync]);
  const pending = useRef<{ cancel(): void } | null>(null);

  const runRound = useCallback(
    async (isCancelled: () => boolean): Promise<FieldErrors | null> => {
      if (!config || !draft) return {};
      const round: FieldErrors = {};
      for (const field of uniquenessFields(config, draft)) {
        const value = draft[field.key];
        if (syncErrors[field.key] || isUnanswered(value)) {
          round[field.key] = null;
          continue;
        }
        const message = await check(field.key, value);
        if (isCancelled()) return null;
        if (message !== undefined) round[field.key] = message;
      }
      setErrors((previous) => ({ ...previous, ...round }));
      return round;
    },
    [config, draft, syncErrors, check],
  );

  useEffect(() => {
    if (!config || !draft || uniquenessFields(config, draft).length === 0) return;
    let cancelled = false;
    const timer = setTimeout(() => void runRound(() => cancelled), UNIQUENESS_DEBOUNCE_MS);
    pending.current = {
      cancel: () => {
        cancelled = true;
        clearTimeout(timer);
      },
    };
    return () => pending.current?.cancel();
    // A round follows the draft; the synchronous errors are derived from it.
  }, [config, draft, check]);

  const checkNow = useCallback(async () => {
    pending.current?.cancel();
    return (await runRound(() => false)) ?? {};
  }, [runRound]);

  return { errors, checkNow };
}
