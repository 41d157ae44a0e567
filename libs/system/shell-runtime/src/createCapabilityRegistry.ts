import type { CapabilityRegistration, ICapabilityRegistry } from '@mfe/interface';

function assertRegistration(registration: unknown): asserts registration is CapabilityRegistration {
  const manifest = (registration as CapabilityRegistration | null | undefined)?.manifest;
  const valid =
    typeof manifest === 'object' &&
    manifest !== null &&
    typeof manifest.id === 'string' &&
    manifest.id !== '' &&
    typeof manifest.kind === 'string' &&
    manifest.kind !== '';
  if (!valid) {
    throw new Error('Invalid capability registration: manifest.id and manifest.kind must be non-empty strings');
  }
}

interface Subscription {
  listener: () => void;
}

/**
 * Calls the listeners subscribed when the registration happened, skipping any removed meanwhile.
 * Every listener runs even when one throws; the failure then surfaces to the registrant.
 */
function notifyAll(subscriptions: Set<Subscription>): void {
  const errors: unknown[] = [];
  for (const subscription of [...subscriptions]) {
    if (!subscriptions.has(subscription)) continue;
    try {
      subscription.listener();
    } catch (error) {
      errors.push(error);
    }
  }
  if (errors.length === 1) throw errors[0];
  if (errors.length > 1) throw new AggregateError(errors, 'Capability registry listeners threw');
}

/**
 * The capability registry: per-kind buckets where the newest registration wins a lookup by kind,
 * and re-registering an id replaces it and makes it the newest. Nothing is ever removed.
 *
 * @example
 * const registry = createCapabilityRegistry();
 * registry.register({ manifest: { id: 'cache-sqlite', kind: 'cache', version: '0.0.0', scope: 'theme' }, api: cache });
 * registry.require<ICacheCapability>('cache');         // cache
 * registry.optional('outbox');                          // null
 */
export function createCapabilityRegistry(): ICapabilityRegistry {
  // A Map keeps kinds in the order in which they were first registered, which `list` relies on.
  const buckets = new Map<string, CapabilityRegistration[]>();
  // Each subscription gets its own entry, so the same function subscribed twice is called twice
  // and each remover removes only its own subscription.
  const subscriptions = new Set<Subscription>();

  function choose(kind: string, id?: string): CapabilityRegistration | undefined {
    const bucket = buckets.get(kind);
    if (!bucket || bucket.length === 0) return undefined;
    if (id === undefined || id === '') return bucket[bucket.length - 1];
    return bucket.find((registration) => registration.manifest.id === id);
  }

  return {
    register(registration) {
      assertRegistration(registration);
      const { id, kind } = registration.manifest;
      const bucket = (buckets.get(kind) ?? []).filter((existing) => existing.manifest.id !== id);
      bucket.push(registration);
      buckets.set(kind, bucket);
      notifyAll(subscriptions);
    },
    require<Api>(kind: string, id?: string): Api {
      const registration = choose(kind, id);
      if (!registration) {
        throw new Error(id ? `Capability not registered: ${kind} (id=${id})` : `Capability not registered: ${kind}`);
      }
      return registration.api as Api;
    },
    optional<Api>(kind: string, id?: string): Api | null {
      const registration = choose(kind, id);
      return registration ? (registration.api as Api) : null;
    },
    list() {
      return [...buckets.values()].flat();
    },
    subscribe(listener) {
      const subscription = { listener };
      subscriptions.add(subscription);
      return () => {
        subscriptions.delete(subscription);
      };
    },
  };
}
