import { createCapabilityRegistry, createPlatformEventBus } from '@mfe/shell-runtime';

// One capability registry and one platform event bus for the life of the page, created when the
// shell's code is first evaluated: the paired runtime's theme bindings, the sync and the library
// micro-frontends all register into, and resolve against, these same instances.

export const deskhostCapabilityRegistry = createCapabilityRegistry();

export const deskhostPlatformEventBus = createPlatformEventBus();
