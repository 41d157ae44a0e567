import { invoke, listen, type HostUnlisten } from '@mfe/host-bridge';

// Every deep-link text this page has acted on; never emptied, so the link that started the
// application pairs at most once per page, even for a later gate after an unpairing.
const handledLinks = new Set<string>();

/** Whether this page has already acted on `link`. */
export function isDeepLinkHandled(link: string): boolean {
  return handledLinks.has(link);
}

/**
 * Remembers that this page acted on `link`. Only a link that was acted on (decoded, and a pairing
 * started or its decoding error shown) counts: a link turned away can come again.
 */
export function markDeepLinkHandled(link: string): void {
  handledLinks.add(link);
}

/**
 * The link as it may appear in the log: pairing links carry a one-time pairing token, so the
 * query is left out.
 */
export function redactDeepLink(link: string): string {
  const query = link.indexOf('?');
  return query < 0 ? link : `${link.slice(0, query)}?[oculto]`;
}

function linkList(value: unknown): string[] {
  return Array.isArray(value) ? value.filter((item): item is string => typeof item === 'string') : [];
}

/**
 * Calls `onLink` with the first URL of each list the host delivers: the lists that open the
 * running application, and once the list that started it. Returns the function that stops.
 */
export function watchDeepLinks(onLink: (link: string) => void): () => void {
  let active = true;
  let unlisten: HostUnlisten | null = null;
  const take = (list: string[]) => {
    const first = list[0];
    if (active && first !== undefined) onLink(first);
  };
  listen('deep-link://new-url', (event) => {
    const list = linkList(event.payload);
    console.log('[deeplink] onOpenUrl:', list.map(redactDeepLink));
    take(list);
  })
    .then((stop) => {
      if (active) unlisten = stop;
      else void stop();
    })
    .catch((error: unknown) => console.warn('[deeplink] cannot listen:', error));
  invoke('plugin:deep-link|get_current')
    .then((value) => {
      const list = linkList(value);
      if (list.length === 0) return;
      console.log('[deeplink] getCurrent (cold start):', list.map(redactDeepLink));
      take(list);
    })
    .catch((error: unknown) => console.warn('[deeplink] getCurrent failed:', error));
  return () => {
    active = false;
    void unlisten?.();
  };
}

/** Forgets the handled links, as a page reload does. For tests only. */
export function resetHandledDeepLinksForTests(): void {
  handledLinks.clear();
}
