import { useEffect, useState } from 'react';
import { afterNextPaint } from './afterNextPaint';
import { showEntryError } from './entryError';
import type { LaterModule } from './laterModule';

export type LaterModuleState<T> = { status: 'loading' } | { status: 'ready'; module: T } | { status: 'failed' };

function stateOf<T>(later: LaterModule<T>): LaterModuleState<T> {
  const module = later.loaded();
  return module === undefined ? { status: 'loading' } : { status: 'ready', module };
}

/**
 * Loads `later` after the component's first screen has been painted and answers its state. A
 * chunk that fails to load or evaluate is reported like a failed entry (it comes from the same
 * build), and the component shows nothing of it.
 */
export function useLaterModule<T>(later: LaterModule<T>): LaterModuleState<T> {
  const [state, setState] = useState(() => stateOf(later));
  const waiting = state.status === 'loading';
  useEffect(() => {
    if (!waiting) return;
    let live = true;
    const cancel = afterNextPaint(() => {
      later.load().then(
        (module) => {
          if (live) setState({ status: 'ready', module });
        },
        (error: unknown) => {
          if (!live) return;
          showEntryError(error);
          setState({ status: 'failed' });
        },
      );
    });
    return () => {
      live = false;
      cancel();
    };
  }, [later, waiting]);
  return state;
}
