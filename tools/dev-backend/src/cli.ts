import { startDevBackend } from './startDevBackend';
import { parseCommandLine, USAGE } from './options';
import type { PairingKit } from './device/pairingKit';

/** Prints how to pair a station with a fresh pairing code. */
function pairingHelp(kit: PairingKit, origin: string): string {
  return [
    '',
    `  Pairing code: ${kit.code}   (valid until ${kit.expiresAt}; press Enter for a new one)`,
    `  On the station's pairing screen, type the code, or paste this payload:`,
    `    ${JSON.stringify(kit.compactPayload)}`,
    `  or open the deep link:`,
    `    ${kit.compactDeepLink}`,
    `  (the station's pairing host must be ${origin})`,
    '',
  ].join('\n');
}

async function main(): Promise<void> {
  const parsed = parseCommandLine(process.argv.slice(2), process.env);
  if (!parsed.ok) {
    console.error(`dev-backend: ${parsed.error}\n\n${USAGE}`);
    process.exit(2);
  }
  if (parsed.help) {
    console.log(USAGE);
    return;
  }
  const backend = await startDevBackend({ ...parsed.options, log: (line) => console.log(line) });
  console.log(
    [
      `[dev-backend] tenant "brisko-demo" at ${backend.origin}`,
      `[dev-backend] services: ${Object.entries(backend.services).map(([id, url]) => `${id}=${url}`).join(' ')}`,
      `[dev-backend] test CA: ${backend.caPath}`,
      backend.controlOrigin
        ? `[dev-backend] control API at ${backend.controlOrigin} (loopback only)`
        : '[dev-backend] control API off (--control to start it)',
      `[dev-backend] operators: ${backend.operators.usernames.join(', ')} / password ${backend.operators.password}`,
    ].join('\n'),
  );
  console.log(pairingHelp(backend.pairing, backend.origin));
  // The same tenant's two other station layouts, each chosen by the device its code pairs.
  for (const layout of ['retaguarda', 'balcao']) {
    console.log(`[dev-backend] a station drawing the "${layout}" layout:`);
    console.log(pairingHelp(backend.issuePairingCode({ layout }), backend.origin));
  }
  for (const other of backend.tenants.slice(1)) {
    console.log(`[dev-backend] another tenant on the same addresses: "${other.tenantSlug}", operators ${other.operatorUsernames.join(', ')} (same password)`);
    console.log(pairingHelp(backend.issuePairingCode({ tenant: other.tenantSlug }), backend.origin));
  }

  // Enter on the terminal prints a fresh code: codes live five minutes and are used once.
  process.stdin.on('data', () => console.log(pairingHelp(backend.issuePairingCode(), backend.origin)));
  process.stdin.on('error', () => {});

  const shutdown = () => {
    console.log('[dev-backend] stopping');
    void backend.close().then(() => process.exit(0));
  };
  process.once('SIGINT', shutdown);
  process.once('SIGTERM', shutdown);
}

main().catch((error: unknown) => {
  console.error(`dev-backend: ${(error as Error).message ?? String(error)}`);
  process.exit(1);
});
