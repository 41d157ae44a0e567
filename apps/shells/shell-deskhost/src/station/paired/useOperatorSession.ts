import type { IEventBus } from '@mfe/interface';
import { useEffect, useState } from 'react';
import { startOperatorSession, type OperatorSessionController, type OperatorSessionFlags } from '../auth/operatorSession';

export interface OperatorSessionState {
  /** Null until the session wiring runs. */
  controller: OperatorSessionController | null;
  flags: OperatorSessionFlags | null;
}

/** The operator session wiring of one paired runtime: started with it, stopped when it ends. */
export function useOperatorSession(bus: IEventBus): OperatorSessionState {
  const [state, setState] = useState<OperatorSessionState>({ controller: null, flags: null });
  useEffect(() => {
    const controller = startOperatorSession(bus, (flags) => setState({ controller, flags }));
    setState({ controller, flags: controller.flags() });
    return () => controller.stop();
  }, [bus]);
  return state;
}
