import type { IEventBus } from '@mfe/interface';
import { TOPIC_BUS_TOPICS } from '@mfe/shell-runtime';
import type { ReauthGuard } from '../pairing/createReauthGuard';
import { getDeviceToken, hasOperatorSession } from './sessionService';

/**
 * The authentication-failure hook of the paired runtime's HTTP client (`onAuthFailure`). A 401
 * while an operator is logged in ends only the operator's session; otherwise the call went out
 * with the device token and counts against the device. Without any token nothing was sent on
 * the device's behalf, so nothing is counted.
 */
export function createDeviceAuthFailureHook(guard: Pick<ReauthGuard, 'handleAuthFailure'>, bus: IEventBus): () => void {
  return () => {
    if (hasOperatorSession()) {
      bus.publish({ topic: TOPIC_BUS_TOPICS.authSessionClear, payload: {} });
      return;
    }
    if (getDeviceToken()) guard.handleAuthFailure();
  };
}
