import { UserBadge } from './UserBadge';

/** The signed-in user's badge in a bar: no items of its own, so its menu holds "Sair". */
export function UserBadgeSlot() {
  return <UserBadge />;
}
