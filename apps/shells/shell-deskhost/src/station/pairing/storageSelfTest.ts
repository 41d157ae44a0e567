import { secureGet, secureRemove, secureSet } from './secureStorage';

export const STORAGE_CHECK_MARKER = 'debug.storage-check.marker';
export const STORAGE_PERSISTENCE_MARKER = 'debug.storage-check.persistence-marker';

function line(pass: boolean, label: string): string {
  return `${pass ? 'PASS' : 'FAIL'} — ${label}`;
}

/** Exercises the vault with its own keys only; answers the result lines of the run. */
export async function runStorageSelfTest(now: () => number = Date.now): Promise<string[]> {
  const lines: string[] = [];
  try {
    const value = JSON.stringify({ hello: 'vaultsnap', at: now() });
    await secureSet(STORAGE_CHECK_MARKER, value);
    lines.push(line((await secureGet(STORAGE_CHECK_MARKER)) === value, 'secureSet → secureGet round-trip'));
    await secureRemove(STORAGE_CHECK_MARKER);
    lines.push(line((await secureGet(STORAGE_CHECK_MARKER)) === null, 'secureRemove → secureGet volta null'));
    const existing = await secureGet(STORAGE_PERSISTENCE_MARKER);
    if (existing !== null) {
      lines.push(`PERSISTÊNCIA: marcador JÁ EXISTIA (de execução anterior) → ${existing}`);
    } else {
      const created = `${now()}-${Math.random().toString(36).slice(2, 10)}`;
      await secureSet(STORAGE_PERSISTENCE_MARKER, created);
      lines.push(`PERSISTÊNCIA: marcador CRIADO agora → ${created} (reabra o app pra confirmar que persiste)`);
    }
  } catch (error) {
    lines.push(`ERRO NA BATERIA: ${error instanceof Error ? error.message : String(error)}`);
  }
  return lines;
}
