import type { LayoutAccessPolicy } from '@mfe/interface';
import { useEffect, type CSSProperties, type ReactNode } from 'react';
import { useLocation, useNavigate } from 'react-router-dom';
import { decideDeskhostAccess } from './deskhostAccessDecision';

export interface DeskhostAccessGateProps {
  /** The layout's access policy; none means every screen is public. */
  access: LayoutAccessPolicy | null | undefined;
  /** An operator is logged in. */
  authenticated: boolean;
  /** The restore of a stored operator session has finished. */
  ready: boolean;
  children?: ReactNode;
}

const restoringStyle: CSSProperties = {
  position: 'fixed',
  inset: 0,
  display: 'flex',
  alignItems: 'center',
  justifyContent: 'center',
  color: '#f1f5f9',
  background: '#0f172a',
};

/**
 * Holds the station's screens behind the login path: private screens need an operator, the login
 * screen sends a logged-in operator on, and navigation always replaces the history entry (the
 * back button must not return to a page the gate turned away).
 */
export function DeskhostAccessGate({ access, authenticated, ready, children }: DeskhostAccessGateProps) {
  const { pathname, search } = useLocation();
  const navigate = useNavigate();
  const decision = decideDeskhostAccess({ access, authenticated, ready, pathname, search });
  const target = decision.kind === 'navigate' ? decision.to : null;

  useEffect(() => {
    if (target !== null) void navigate(target, { replace: true });
  }, [navigate, target]);

  if (decision.kind === 'restoring') {
    return (
      <div data-testid="access-restoring" style={restoringStyle}>
        Restaurando sessão…
      </div>
    );
  }
  // Nothing of a screen the gate is leaving is mounted, not even for one frame.
  if (decision.kind === 'navigate') return null;
  return <>{children}</>;
}
