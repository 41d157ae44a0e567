import { classifyLinkTarget, UserspaceContext } from '@mfe/interface';
import { useContext, useEffect } from 'react';
import { useLocation, useNavigate } from 'react-router-dom';
import type { WebSlotProps } from '../../slots/webSlotProps';
import { readRedirectRules, redirectTargetFor } from './redirectRules';

/**
 * Sends a user to the page their roles call for, replacing the history entry; draws nothing. The
 * station's user space never has a user, so here it never moves; a user space that answers later
 * (a promise) is not waited for.
 */
export function AuthRedirectSlot({ config }: WebSlotProps) {
  // Without a user space there is no user, as with the station's own.
  const userspace = useContext(UserspaceContext);
  const navigate = useNavigate();
  const { pathname, search } = useLocation();

  useEffect(() => {
    const user = userspace?.currentUser();
    if (!user || user instanceof Promise) return;
    const target = redirectTargetFor(readRedirectRules(config.rules), user);
    if (!target || target === pathname || target === `${pathname}${search}`) return;
    // The target comes from the layout and the user's attributes: only a path of this station is followed.
    if (classifyLinkTarget(target).kind !== 'in-app') return;
    void navigate(target, { replace: true });
  });
  return null;
}
