// Typing into a 100-field functional form in the station: per keystroke, the time from the key
// event to the next paint inside the page, median and 99th percentile against one frame at 60 Hz.
// The keys come from WebDriver's sendKeys (the web view's automation synthesises them as real key
// events in the UI process), one key per call, each waited for before the next. An in-page probe
// notes the time at the window's capturing `keydown`, and when the input's `input` event follows,
// waits for the next animation frame and then a task after it: the frame that shows the changed
// value has been painted by then. A benchmark, not a test: a missed target is printed, never failed.
import { BENCH_FORM_FIELDS, BENCH_FORM_PATH, benchFieldKey } from '@varnoq/dev-backend';
import { By } from 'selenium-webdriver';
import { median, percentile } from '../../bench/startup/report.ts';
import { pairByDeepLink } from '../support/deviceLink.ts';
import { submitOperatorLogin } from '../support/operatorLogin.ts';
import { waitFor } from '../support/processes.ts';
import { textOf } from '../support/shellStations.ts';
import { Station } from '../support/station.ts';
import { startControlledBackend } from '../support/stationWithBackend.ts';

const perField = Number(process.env.FUNCTIONAL_TYPING_KEYS ?? 50);
const FIELDS = [1, 2, 50, BENCH_FORM_FIELDS];
const FRAME_MS = 1000 / 60;
const TEXT = 'abcdefghijklmnopqrstuvwxyz0123456789';

const PROBE = `
  const probe = (window.__typingProbe = { samples: [], pending: null });
  window.addEventListener('keydown', (event) => {
    if (event.target instanceof HTMLInputElement) probe.pending = { start: performance.now(), target: event.target };
  }, true);
  window.addEventListener('input', (event) => {
    const pending = probe.pending;
    if (!pending || pending.target !== event.target) return;
    probe.pending = null;
    requestAnimationFrame(() => {
      const after = new MessageChannel();
      after.port1.onmessage = () => probe.samples.push(performance.now() - pending.start);
      after.port2.postMessage(null);
    });
  }, true);
  return typeof PerformanceObserver !== 'undefined' && (PerformanceObserver.supportedEntryTypes ?? []).includes('event');
`;

const backend = await startControlledBackend({ bench: true });
const station = await Station.start();
try {
  await pairByDeepLink(station, backend.issuePairingCode().compactDeepLink);
  await textOf(station.driver, '[data-testid="sample-feature"]', 30_000);
  await submitOperatorLogin(station.driver, 'gerente', backend.operators.password, BENCH_FORM_PATH);
  const { driver } = station;
  await waitFor(`the ${BENCH_FORM_FIELDS}-field form`, async () => (await driver.findElements(By.css('input[name^="campo"]'))).length === BENCH_FORM_FIELDS, 60_000);
  const eventTiming = (await driver.executeScript(PROBE)) as boolean;

  const samples: number[] = [];
  const perFieldMedians: string[] = [];
  for (const n of FIELDS) {
    const key = benchFieldKey(n);
    const input = await driver.findElement(By.css(`input[name="${key}"]`));
    await input.click();
    const typed = Array.from({ length: perField }, (_, i) => TEXT[i % TEXT.length]).join('');
    const before = samples.length;
    for (const char of typed) {
      const seen = (await driver.executeScript('return window.__typingProbe.samples.length')) as number;
      await input.sendKeys(char);
      await waitFor('the keystroke painted', async () => ((await driver.executeScript('return window.__typingProbe.samples.length')) as number) > seen, 10_000);
    }
    const fieldSamples = (await driver.executeScript('return window.__typingProbe.samples.splice(0)')) as number[];
    samples.push(...fieldSamples);
    const value = await input.getAttribute('value');
    if (value !== typed) throw new Error(`${key} shows "${value}" after typing "${typed}"`);
    perFieldMedians.push(`${key} ${median(samples.slice(before)).toFixed(1)} ms`);
  }

  const mid = median(samples);
  const p99 = percentile(samples, 99);
  console.log(`functional form typing: ${BENCH_FORM_FIELDS} fields, ${perField} keys into each of ${FIELDS.length} fields (${samples.length} keystrokes)`);
  console.log('  keys: WebDriver sendKeys, one key per call; measured in the page: keydown → next animation frame → task after it');
  console.log(`  Event Timing API in this web view: ${eventTiming ? 'available' : 'not available'}`);
  console.log(`  per field (median): ${perFieldMedians.join(', ')}`);
  console.log(`  keystroke to paint: median ${mid.toFixed(1)} ms, p99 ${p99.toFixed(1)} ms, max ${Math.max(...samples).toFixed(1)} ms`);
  console.log(`  target: median within one frame at 60 Hz (${FRAME_MS.toFixed(1)} ms): ${mid <= FRAME_MS ? 'met' : 'NOT MET'}`);
} finally {
  await station.stop();
  await backend.close();
}
