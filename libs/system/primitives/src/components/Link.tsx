import { classifyLinkTarget, reportInertLink, type LinkProps } from '@mfe/interface';
import { useEffect, type CSSProperties, type MouseEvent } from 'react';
import { rnToDomProps } from '../style/rnToDomProps';
import { usePressState } from './usePressState';

/** A click the browser should handle itself: already handled, another button, or a modifier held. */
function isBrowserClick(event: MouseEvent): boolean {
  return event.defaultPrevented || event.button !== 0 || event.metaKey || event.ctrlKey || event.shiftKey || event.altKey;
}

/**
 * An anchor whose target passes the shell's link policy. In-app targets navigate through `onPress`
 * when given (single-page navigation); external ones open apart from the shell; any other target
 * draws an anchor without "href" that does nothing (reported once).
 */
export function Link(props: LinkProps) {
  // The target is decided here alone: an "href", "target" or "rel" passed beside `to` is dropped.
  const { to, children, onPress, style, hoverStyle, pressedStyle, openInNewTab: _openInNewTab, href: _href, target: _target, rel: _rel, ...rest } = props;
  const { overlays, handlers } = usePressState(hoverStyle, pressedStyle);
  const decision = classifyLinkTarget(to);
  const inert = decision.kind === 'inert';
  useEffect(() => {
    if (inert) reportInertLink(to);
  }, [inert, to]);
  const composed: CSSProperties = Object.assign({}, style, ...overlays);
  const onClick = (event: MouseEvent) => {
    if (inert) {
      event.preventDefault();
      return;
    }
    if (isBrowserClick(event) || !onPress) return;
    event.preventDefault();
    onPress();
  };
  const anchorTarget =
    decision.kind === 'inert'
      ? { 'aria-disabled': true, 'data-link-inert': '' }
      : decision.kind === 'external'
        ? { href: decision.href, rel: decision.rel, target: decision.target }
        : { href: decision.href };
  return (
    <a {...rnToDomProps(rest)} {...handlers} {...anchorTarget} style={composed} onClick={onClick}>
      {children}
    </a>
  );
}
