import { resolveStyle } from '../../../resolvers/resolveStyle';
import { resolveValue } from '../../../resolvers/resolveValue';
import { UserBadge } from '../../slot-kinds/functional/UserBadge';
import { readUserMenuItems, readUserMenuVariant } from '../../slot-kinds/functional/userMenuItems';
import type { SchemaNodeDefinition } from '../nodeKindTypes';

/**
 * The user badge with the node's items. The items and variant are checked first, so a broken
 * menu fails even where the user space has no user (on the station the badge then draws nothing).
 */
export const userMenuKind: SchemaNodeDefinition = {
  type: 'user-menu',
  render: ({ node, context, style }) => (
    <UserBadge
      items={readUserMenuItems(resolveValue(node.items, context))}
      variant={readUserMenuVariant(resolveValue(node.variant, context))}
      style={style}
      itemStyle={resolveStyle(node.itemStyle, context)}
      itemTextStyle={resolveStyle(node.itemTextStyle, context)}
      iconStyle={resolveStyle(node.iconStyle, context)}
    />
  ),
};
