export { FunctionalContextSlot } from './FunctionalContextSlot';
export { FunctionalFormSlot } from './FunctionalFormSlot';
export { UserBadge, type UserBadgeProps } from './UserBadge';
export { UserBadgeSlot } from './UserBadgeSlot';
export { readUserMenuItems, readUserMenuVariant, type UserMenuItem, type UserMenuVariant } from './userMenuItems';
