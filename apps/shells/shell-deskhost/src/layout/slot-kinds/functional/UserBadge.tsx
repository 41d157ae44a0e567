import { classifyLinkTarget, ConfirmContext, SecurityContext, useThemeOptional } from '@mfe/interface';
import { useContext, useEffect, useRef, useState, type CSSProperties } from 'react';
import { useNavigate } from 'react-router-dom';
import { renderIcon } from '../../schema-engine/icons/renderIcon';
import { useCurrentUser } from './useCurrentUser';
import { userDisplayName, userInitials, type UserMenuItem, type UserMenuVariant } from './userMenuItems';

export interface UserBadgeProps {
  items?: UserMenuItem[];
  variant?: UserMenuVariant;
  style?: CSSProperties;
  itemStyle?: CSSProperties;
  itemTextStyle?: CSSProperties;
  iconStyle?: CSSProperties;
}

const LOGOUT_ITEM: UserMenuItem = { label: 'Sair', action: 'logout' };

/** The items, ending with "Sair" unless one of them already ends the session. */
function withLogout(items: UserMenuItem[]): UserMenuItem[] {
  return items.some((item) => 'action' in item) ? items : [...items, LOGOUT_ITEM];
}

/** Performs an item: asks first when it says so, then ends the session or opens its path. */
function useChooseItem(onChosen: () => void) {
  const confirm = useContext(ConfirmContext);
  const security = useContext(SecurityContext);
  const navigate = useNavigate();
  return async (item: UserMenuItem) => {
    onChosen();
    if (item.confirm) {
      const { title, message, confirmLabel, cancelLabel } = item.confirm;
      const agreed = confirm ? await confirm({ message: title ? `${title}\n${message}` : message, confirmLabel, cancelLabel }) : false;
      if (!agreed) return;
    }
    if ('action' in item) {
      await security?.logout?.();
      return;
    }
    // Paths come from the layout document: only a path of this station is opened.
    const target = classifyLinkTarget(item.path);
    if (target.kind === 'in-app') void navigate(target.href);
    else console.warn(`[SchemaSlot] nó 'user-menu': path "${item.path}" não é um caminho desta estação — ignorado.`);
  };
}

/**
 * The signed-in user with a small account menu. Draws nothing while the user space has no user:
 * the station's own user space never has one (operators are not users of a storefront).
 */
export function UserBadge({ items = [], variant = 'badge', style, itemStyle, itemTextStyle, iconStyle }: UserBadgeProps) {
  const user = useCurrentUser();
  const theme = useThemeOptional();
  const [open, setOpen] = useState(false);
  const root = useRef<HTMLDivElement>(null);
  const choose = useChooseItem(() => setOpen(false));

  useEffect(() => {
    if (!open) return;
    const onPress = (event: MouseEvent) => {
      if (root.current && !root.current.contains(event.target as Node)) setOpen(false);
    };
    const onKey = (event: KeyboardEvent) => {
      if (event.key === 'Escape') setOpen(false);
    };
    document.addEventListener('mousedown', onPress);
    document.addEventListener('keydown', onKey);
    return () => {
      document.removeEventListener('mousedown', onPress);
      document.removeEventListener('keydown', onKey);
    };
  }, [open]);

  if (!user) return null;
  const name = userDisplayName(user);
  const colors = theme?.colors;
  const font = theme?.typography?.fontFamilyBody;

  const itemButton = (item: UserMenuItem, index: number, role?: string) => (
    <button
      key={`${index}-${item.label}`}
      type="button"
      role={role}
      onClick={() => void choose(item)}
      style={{
        display: 'flex',
        alignItems: 'center',
        gap: theme?.spacing?.sm ?? 8,
        width: '100%',
        background: 'transparent',
        border: 'none',
        textAlign: 'left',
        cursor: 'pointer',
        fontFamily: font,
        color: colors?.text,
        ...itemStyle,
      }}
    >
      {item.icon ? renderIcon(item.icon, theme, iconStyle) : null}
      <span style={itemTextStyle}>{item.label}</span>
    </button>
  );

  if (variant === 'inline') {
    return <div style={{ display: 'flex', flexDirection: 'column', ...style }}>{items.map((item, index) => itemButton(item, index))}</div>;
  }

  return (
    <div ref={root} style={{ position: 'relative', display: 'inline-block', ...style }}>
      <button
        type="button"
        aria-label={`Conta de ${name}`}
        aria-haspopup="menu"
        aria-expanded={open}
        onClick={() => setOpen((was) => !was)}
        style={{ display: 'flex', alignItems: 'center', gap: 8, background: 'transparent', border: 'none', cursor: 'pointer', color: 'inherit' }}
      >
        <span
          aria-hidden="true"
          style={{
            width: 32,
            height: 32,
            borderRadius: '50%',
            background: colors?.primary,
            color: '#ffffff',
            fontWeight: 700,
            fontSize: theme?.typography?.fontSizeXs ?? 12,
            display: 'inline-flex',
            alignItems: 'center',
            justifyContent: 'center',
          }}
        >
          {userInitials(name)}
        </span>
        <span
          style={{
            fontSize: theme?.typography?.fontSizeSm,
            fontWeight: 500,
            maxWidth: 160,
            overflow: 'hidden',
            textOverflow: 'ellipsis',
            whiteSpace: 'nowrap',
          }}
        >
          {name}
        </span>
        <svg
          aria-hidden="true"
          width={12}
          height={12}
          viewBox="0 0 24 24"
          fill="none"
          stroke="currentColor"
          strokeWidth={2}
          style={{ transform: open ? 'rotate(180deg)' : 'none', transition: 'transform 150ms' }}
        >
          <path d="M6 9l6 6 6-6" />
        </svg>
      </button>
      {open ? (
        <div
          role="menu"
          style={{
            position: 'absolute',
            top: '100%',
            right: 0,
            minWidth: 220,
            background: colors?.surface,
            border: `1px solid ${theme?.borders?.colorDefault ?? 'rgba(255,255,255,0.12)'}`,
            borderRadius: theme?.borders?.radiusMd ?? 8,
            boxShadow: '0 8px 24px rgba(0,0,0,0.18)',
            zIndex: 200,
            padding: 8,
          }}
        >
          <div style={{ padding: '4px 8px 8px', borderBottom: `1px solid ${theme?.borders?.colorDefault ?? 'rgba(255,255,255,0.12)'}` }}>
            <div style={{ fontWeight: 600 }}>{name}</div>
            {user.email ? <div style={{ fontSize: theme?.typography?.fontSizeXs, color: colors?.textSecondary, wordBreak: 'break-all' }}>{user.email}</div> : null}
          </div>
          {withLogout(items).map((item, index) => itemButton(item, index, 'menuitem'))}
        </div>
      ) : null}
    </div>
  );
}
