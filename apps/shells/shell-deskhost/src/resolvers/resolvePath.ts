import { isDocumentObject, type ScreenDefinition } from '@mfe/interface';
import { classifyLinkTarget } from '@mfe/interface/link-policy';
import type { MfeListEntry } from '../layout/slots/webSlotProps';
import { isRecord } from './jsonReaders';

/** Slot components that host a feature named by `props.featureId`. */
const FEATURE_HOSTS = new Set(['feature-slot', 'functional-context']);

/** Whether the text is an absolute http or https address (scheme, colon and two slashes at the start). */
export function isExternalPath(text: string): boolean {
  return /^https?:\/\//i.test(text);
}

function text(value: unknown): string | undefined {
  return typeof value === 'string' ? value : undefined;
}

function hostsFeature(slots: unknown, featureId: string): boolean {
  if (!Array.isArray(slots)) return false;
  return slots.some((slot) => {
    if (!isDocumentObject(slot)) return false;
    const props = isDocumentObject(slot.props) ? slot.props : {};
    const hosted = typeof props.featureId === 'string' ? props.featureId.trim() : undefined;
    if (typeof slot.component === 'string' && FEATURE_HOSTS.has(slot.component) && hosted === featureId) return true;
    return hostsFeature(slot.children, featureId);
  });
}

/** The path of the first screen, in screen order, whose regions host the feature at any depth. */
function screenHostingFeature(screens: readonly ScreenDefinition[], featureId: string): string | undefined {
  for (const screen of screens) {
    const regions = isDocumentObject(screen?.regions) ? Object.values(screen.regions) : [];
    if (regions.some((region) => isDocumentObject(region) && hostsFeature(region.slots, featureId))) return text(screen.path);
  }
  return undefined;
}

/**
 * The text a link target names, before the link policy judges it: callers that must tell "no
 * target" from "a refused target" read this, and hand the text to something that applies the
 * policy itself.
 */
export function linkTargetText(
  target: unknown,
  entries: readonly MfeListEntry[] | null | undefined,
  screens: readonly ScreenDefinition[] | null | undefined,
): string | undefined {
  return unsafePath(target, entries ?? [], screens ?? []);
}

function unsafePath(target: unknown, entries: readonly MfeListEntry[], screens: readonly ScreenDefinition[]): string | undefined {
  if (typeof target === 'string') return target;
  const descriptor = isRecord(target) ? target : {};
  const fallback = text(descriptor.fallback);
  const type = descriptor.type ?? 'route';
  const key = text(descriptor.value) ?? text(descriptor.id);
  switch (type) {
    case 'home':
      return '/';
    case 'route':
    case 'external':
      return text(descriptor.value);
    case 'screen':
      if (key === undefined) return fallback;
      if (key.startsWith('/') || key.startsWith('#')) return key;
      return text(screens.find((screen) => screen?.id === key)?.path) ?? fallback;
    case 'mfe': {
      const entry = key === undefined ? undefined : entries.find((e) => e.id === key || e.label === key || e.remoteName === key);
      if (!entry) return fallback;
      return screenHostingFeature(screens, entry.id) ?? fallback;
    }
    default:
      return fallback;
  }
}

/**
 * The URL path of a link target: a string as it is, or a descriptor `{ type, value, id, fallback }`
 * of type "home", "route", "external", "screen" or "mfe" (the first screen hosting that
 * registry entry's feature). Undefined when nothing resolves, and for any target the shell's one
 * link policy makes inert (another scheme, "//host", a relative path or query, disguised forms).
 *
 * @example
 * resolvePath({ type: 'mfe', id: 'orders' }, registry, screens); // "/pedidos"
 */
export function resolvePath(
  target: unknown,
  entries: readonly MfeListEntry[] | null | undefined,
  screens: readonly ScreenDefinition[] | null | undefined,
): string | undefined {
  const decision = classifyLinkTarget(unsafePath(target, entries ?? [], screens ?? []));
  return decision.kind === 'inert' ? undefined : decision.href;
}
