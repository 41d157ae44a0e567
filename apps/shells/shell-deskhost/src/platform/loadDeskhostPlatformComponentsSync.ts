import type { IPlatformComponents } from '@mfe/interface';
import { webPrimitives } from '@mfe/primitives';

/** The primitive set, synchronously: every primitive is part of the shell's own code, nothing loads remotely. */
export function loadDeskhostPlatformComponentsSync(): IPlatformComponents {
  return webPrimitives;
}
