import { UserspaceContext, type UserspaceIdentity } from '@mfe/interface';
import { useContext, useEffect, useState } from 'react';

/** The user space's current user, awaited when it answers later; null while there is none. */
export function useCurrentUser(): UserspaceIdentity | null {
  const userspace = useContext(UserspaceContext);
  const [user, setUser] = useState<UserspaceIdentity | null>(null);
  useEffect(() => {
    let current = true;
    const answer = userspace?.currentUser() ?? null;
    Promise.resolve(answer)
      .then((found) => {
        if (current) setUser(found ?? null);
      })
      .catch(() => {
        if (current) setUser(null);
      });
    return () => {
      current = false;
    };
  }, [userspace]);
  return user;
}
