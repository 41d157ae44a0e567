import { isTabActive } from '../slot-kinds/navigation/tabActivity';

/** Whether a link to `target` is the current page: its path (without query or fragment) against the router's. */
export function isLinkActive(target: string, pathname: string, exact: boolean): boolean {
  const path = target.split(/[?#]/, 1)[0];
  return path !== '' && isTabActive(path, pathname, exact);
}
