import { classifyLinkTarget, reportInertLink, usePlatform } from '@mfe/interface';
import type { CSSProperties, ReactNode } from 'react';
import { useLocation, useNavigate } from 'react-router-dom';
import { isLinkActive } from './linkActivity';

export interface LinkedContentProps {
  target: string | undefined;
  style: CSSProperties | undefined;
  activeStyle: CSSProperties | undefined;
  exact: boolean;
  onClick?: () => void;
  /** Accessibility attributes for the element drawn ("aria-label", "aria-pressed"). */
  attributes?: Record<string, string | boolean | undefined>;
  children?: ReactNode;
}

/**
 * Content linked to a target, decided by the one link policy: no target (or one the policy makes
 * inert, reported once) gives a span; an http(s) address opens apart from the shell without a
 * referrer; "#…" is a plain anchor; a station path is a router link carrying the active style
 * while its page is shown.
 */
export function LinkedContent({ target, style, activeStyle, exact, onClick, attributes, children }: LinkedContentProps) {
  const { Link, Text } = usePlatform();
  const { pathname } = useLocation();
  const navigate = useNavigate();
  const decision = classifyLinkTarget(target);
  if (target !== undefined && decision.kind === 'inert') reportInertLink(target);
  if (decision.kind === 'inert') {
    return (
      <Text style={style} onClick={onClick} {...attributes}>
        {children}
      </Text>
    );
  }
  if (decision.kind === 'external' || decision.href.startsWith('#')) {
    return (
      <Link to={decision.href} style={style} onClickCapture={onClick} {...attributes}>
        {children}
      </Link>
    );
  }
  const { href } = decision;
  const active = isLinkActive(href, pathname, exact);
  return (
    <Link
      to={href}
      style={active && activeStyle ? { ...style, ...activeStyle } : style}
      aria-current={active ? 'page' : undefined}
      {...attributes}
      onPress={() => {
        onClick?.();
        void navigate(href);
      }}
    >
      {children}
    </Link>
  );
}
