import type { LibraryCapabilityManifest } from './capabilityTypes';

/** Differences between a capability's exported manifest and its registry entry (none when they agree). */
export function checkManifestAgainstRegistry(
  entryId: string,
  entryVersion: string | undefined,
  manifest: LibraryCapabilityManifest | undefined,
): string[] {
  if (!manifest) return [];
  const findings: string[] = [];
  if (manifest.id !== undefined && manifest.id !== entryId) {
    findings.push(`manifest.id "${manifest.id}" diverge do id "${entryId}" da entrada de registry.`);
  }
  if (manifest.version !== undefined && entryVersion !== undefined && manifest.version !== entryVersion) {
    findings.push(
      `manifest.version "${manifest.version}" diverge de version "${entryVersion}" da entrada de registry — o artefato publicado não é o que o registry declara (pin de cache e integrity ficam sobre a versão errada).`,
    );
  }
  return findings;
}
