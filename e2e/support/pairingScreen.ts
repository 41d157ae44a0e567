import type { Station } from './station.ts';
import { waitFor } from './processes.ts';

export const PAIRING_SCREEN = '[data-testid="pairing-screen"]';
/** The error box of the pairing screen. */
export const PAIRING_ALERT = `${PAIRING_SCREEN} [role="alert"]`;
/** The storage self-test panel at the foot of the pairing screen. */
export const STORAGE_SELF_TEST = `${PAIRING_SCREEN} [data-testid="storage-debug-panel"]`;

/** What the self-test says of the persistence marker: made by this run, or found from an earlier one. */
export interface PersistenceMarkerLine {
  created: boolean;
  value: string;
}

const MARKER_LINE = /^PERSISTÊNCIA: marcador (CRIADO agora|JÁ EXISTIA \(de execução anterior\)) → (\S+)/;

/** Whether an element matching `selector` is on the page now. */
export async function isShown(station: Station, selector: string): Promise<boolean> {
  return (await station.driver.executeScript('return !!document.querySelector(arguments[0]);', selector)) as boolean;
}

/** The result lines of the storage self-test, once its run has ended (it ends with the marker line or an error). */
export async function storageSelfTestLines(station: Station, timeoutMs = 15_000): Promise<string[]> {
  return waitFor(
    'the storage self-test results',
    async () => {
      const lines = (await station.driver.executeScript(
        `const panel = document.querySelector(arguments[0]);
         return panel ? [...panel.querySelectorAll(':scope > div')].map((line) => line.textContent) : [];`,
        STORAGE_SELF_TEST,
      )) as string[];
      const last = lines.at(-1) ?? '';
      return MARKER_LINE.test(last) || last.startsWith('ERRO NA BATERIA') ? lines : null;
    },
    timeoutMs,
  );
}

/** Runs to the end of the self-test, checks its two vault round trips passed, and answers its marker line. */
export async function persistenceMarkerLine(station: Station): Promise<PersistenceMarkerLine> {
  const lines = await storageSelfTestLines(station);
  const expected = ['PASS — secureSet → secureGet round-trip', 'PASS — secureRemove → secureGet volta null'];
  if (lines.length !== 3 || lines[0] !== expected[0] || lines[1] !== expected[1]) {
    throw new Error(`the storage self-test did not pass: ${JSON.stringify(lines)}`);
  }
  const [, verdict, value] = MARKER_LINE.exec(lines[2]!)!;
  return { created: verdict === 'CRIADO agora', value: value! };
}

/** Brings the self-test panel into view, for a screenshot that shows it. */
export async function scrollToStorageSelfTest(station: Station): Promise<void> {
  await station.driver.executeScript('document.querySelector(arguments[0])?.scrollIntoView({ block: "end" });', STORAGE_SELF_TEST);
}

/** The question a pairing link from outside the station puts to the operator. */
export const PAIRING_LINK_CONFIRMATION = '[data-testid="pairing-link-confirmation"]';

/** What the question names: the tenant (as the link states it) and the server's host. */
export interface PairingLinkQuestion {
  tenant: string;
  host: string;
}

/** Waits for the pairing link's question and answers what it names. */
export async function pairingLinkQuestion(station: Station, timeoutMs = 30_000): Promise<PairingLinkQuestion> {
  return waitFor(
    'the pairing link question',
    async () =>
      (await station.driver.executeScript(
        `const root = document.querySelector(arguments[0]);
         if (!root) return null;
         return {
           tenant: root.querySelector('[data-testid="pairing-link-tenant"]').textContent,
           host: root.querySelector('[data-testid="pairing-link-host"]').textContent,
         };`,
        PAIRING_LINK_CONFIRMATION,
      )) as PairingLinkQuestion | null,
    timeoutMs,
  );
}

/** Answers the pairing link's question with `answer` ("Confirmar pareamento" or "Cancelar"), once it is on screen and enabled. */
export async function answerPairingLink(station: Station, answer: 'Confirmar pareamento' | 'Cancelar', timeoutMs = 30_000): Promise<void> {
  await waitFor(
    `"${answer}" on the pairing link question`,
    async () =>
      (await station.driver.executeScript(
        `const button = [...document.querySelectorAll(arguments[0] + ' button')].find((b) => b.textContent === arguments[1]);
         if (!button || button.disabled) return false;
         button.click();
         return true;`,
        PAIRING_LINK_CONFIRMATION,
        answer,
      )) as boolean || null,
    timeoutMs,
  );
}
