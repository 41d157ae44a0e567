import { readOwnMember, useThemeOptional } from '@mfe/interface';
import { Link } from '@mfe/primitives';
import type { CSSProperties, ReactNode } from 'react';
import { useLocation, useNavigate } from 'react-router-dom';
import { renderIcon } from '../../schema-engine/icons/renderIcon';
import type { WebSlotProps } from '../../slots/webSlotProps';
import { readBottomTabsConfig, type BottomTab, type BottomTabsConfig, type BottomTabsFab } from './bottomTabsConfig';
import { isTabActive } from './tabActivity';

const barBase: CSSProperties = {
  position: 'relative',
  display: 'flex',
  flexDirection: 'row',
  alignItems: 'center',
  width: '100%',
  // A raised button stands above the bar's top edge and must not be cut.
  overflow: 'visible',
};

const tabBase: CSSProperties = {
  display: 'flex',
  flexDirection: 'column',
  alignItems: 'center',
  justifyContent: 'center',
  flex: 1,
  textDecoration: 'none',
};

const strokeOf = (style: CSSProperties): number | undefined => {
  const value = readOwnMember(style as Record<string, unknown>, 'strokeWidth');
  return typeof value === 'number' ? value : undefined;
};

function Tab({ tab, config, pathname, go, theme }: { tab: BottomTab; config: BottomTabsConfig; pathname: string; go: (path: string) => void; theme: unknown }) {
  const active = isTabActive(tab.path, pathname, config.exact);
  const style: CSSProperties = { ...tabBase, ...config.itemStyle, ...(active ? config.activeItemStyle : {}) };
  const colour = active ? config.activeItemStyle.color : config.itemStyle.color;
  const iconStyle: CSSProperties = colour === undefined ? config.iconStyle : { ...config.iconStyle, color: colour };
  const labelled = tab.label !== undefined && tab.label.trim() !== '';
  return (
    <Link
      to={tab.path}
      onPress={() => go(tab.path)}
      style={style}
      accessibilityLabel={labelled ? undefined : tab.ariaLabel}
      data-nav-tab={tab.path}
      data-active={active ? '' : undefined}
    >
      {tab.icon ? renderIcon(tab.icon, theme, iconStyle, { strokeWidth: strokeOf(config.iconStyle) }) : null}
      {labelled ? <span>{tab.label}</span> : null}
    </Link>
  );
}

function FabButton({ fab, config, go, theme }: { fab: BottomTabsFab; config: BottomTabsConfig; go: (path: string) => void; theme: unknown }) {
  const style: CSSProperties = {
    position: 'absolute',
    left: '50%',
    top: fab.align === 'inline' ? '50%' : 0,
    transform: 'translate(-50%, -50%)',
    display: 'flex',
    alignItems: 'center',
    justifyContent: 'center',
    textDecoration: 'none',
    ...config.fabStyle,
  };
  const name = fab.ariaLabel !== undefined && fab.ariaLabel.trim() !== '' ? fab.ariaLabel : fab.label;
  return (
    <Link to={fab.path} onPress={() => go(fab.path)} style={style} accessibilityLabel={name} data-nav-fab={fab.path}>
      {fab.icon ? renderIcon(fab.icon, theme, config.fabIconStyle, { strokeWidth: strokeOf(config.fabIconStyle) }) : null}
    </Link>
  );
}

function fabColumnStyle(itemStyle: CSSProperties): CSSProperties {
  const flex = itemStyle.flex;
  return { position: 'relative', alignSelf: 'stretch', flex: typeof flex === 'number' && Number.isFinite(flex) ? flex : 1 };
}

/**
 * A bottom tab bar: one router link per tab and an optional floating action button, laid over
 * the bar's centre or in a column of its own between the tabs. Every target goes through the
 * link policy of the primitives, so a "javascript:" or "//host" path draws an inert link.
 */
export function BottomTabsNavSlot({ config: rawConfig }: WebSlotProps) {
  const tokens = useThemeOptional();
  const config = readBottomTabsConfig(rawConfig, tokens);
  const { pathname } = useLocation();
  const navigate = useNavigate();
  const go = (path: string) => void navigate(path);

  const tabs: ReactNode[] = config.items.map((tab, index) => <Tab key={`tab-${index}`} tab={tab} config={config} pathname={pathname} go={go} theme={tokens} />);
  const { fab } = config;
  if (fab?.placement === 'column') {
    const at = fab.columnIndex ?? Math.floor(config.items.length / 2);
    tabs.splice(
      at,
      0,
      <div key="fab-column" data-nav-fab-column="" style={fabColumnStyle(config.itemStyle)}>
        <FabButton fab={fab} config={config} go={go} theme={tokens} />
      </div>,
    );
  } else if (fab) {
    tabs.push(<FabButton key="fab" fab={fab} config={config} go={go} theme={tokens} />);
  }
  return (
    <div data-layout-component="nav-menu" data-layout-variant="bottom-tabs-fab" style={{ ...barBase, ...config.style }}>
      {tabs}
    </div>
  );
}
