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

/** One keystroke as the page saw it, in ms from its keydown. */
interface Sample {
  /** Until the task after the next frame: the changed value painted. */
  total: number;
  /** Until the page's own input handlers had run. */
  handled: number;
}

const PROBE = `
  const probe = (window.__typingProbe = { samples: [], pending: null });
  window.addEventListener('keydown', (event) => {
    if (event.target instanceof HTMLInputElement) probe.pending = { start: performance.now(), target: event.target };
  }, true);
  // The window's bubbling listener runs after the page's own (React listens on its root): when it
  // runs, the page has handled the key.
  window.addEventListener('input', (event) => {
    const pending = probe.pending;
    if (!pending || pending.target !== event.target) return;
    probe.pending = null;
    const handled = performance.now();
    requestAnimationFrame(() => {
      const after = new MessageChannel();
      after.port1.onmessage = () => probe.samples.push({ total: performance.now() - pending.start, handled: handled - pending.start });
      after.port2.postMessage(null);
    });
  });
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

  /** Types `perField` keys into the input `selector`, one at a time; answers what the probe saw. */
  const typeInto = async (selector: string): Promise<Sample[]> => {
    const input = await driver.findElement(By.css(selector));
    await input.click();
    const typed = Array.from({ length: perField }, (_, i) => TEXT[i % TEXT.length]).join('');
    for (const char of typed) {
      const seen = (await driver.executeScript('return window.__typingProbe.samples.length')) as number;
      await input.sendKeys(char);
      await waitFor('the keystroke painted', async () => ((await driver.executeScript('return window.__typingProbe.samples.length')) as number) > seen, 10_000);
    }
    const value = await input.getAttribute('value');
    if (value !== typed) throw new Error(`${selector} shows "${value}" after typing "${typed}"`);
    return (await driver.executeScript('return window.__typingProbe.samples.splice(0)')) as Sample[];
  };

  const samples: Sample[] = [];
  const perFieldMedians: string[] = [];
  for (const n of FIELDS) {
    const fieldSamples = await typeInto(`input[name="${benchFieldKey(n)}"]`);
    samples.push(...fieldSamples);
    perFieldMedians.push(`${benchFieldKey(n)} ${median(fieldSamples.map((sample) => sample.total)).toFixed(1)} ms`);
  }
  // The reference: a plain input outside the form, in the same page, typed the same way. What it
  // costs is the floor of this measure (the key's delivery, the wait for the frame), not the form's.
  await driver.executeScript(
    "const bare = document.createElement('input'); bare.id = 'bench-bare-input'; bare.style.cssText = 'position:fixed;top:0;left:0;z-index:9999'; document.body.append(bare);",
  );
  const bare = await typeInto('#bench-bare-input');

  const totals = samples.map((sample) => sample.total);
  const mid = median(totals);
  const p99 = percentile(totals, 99);
  const bareMid = median(bare.map((sample) => sample.total));
  console.log(`functional form typing: ${BENCH_FORM_FIELDS} fields, ${perField} keys into each of ${FIELDS.length} fields (${samples.length} keystrokes)`);
  console.log('  keys: WebDriver sendKeys, one key per call; measured in the page: keydown → next animation frame → task after it');
  console.log(`  Event Timing API in this web view: ${eventTiming ? 'available' : 'not available'} (the page's performance.now() counts whole milliseconds)`);
  console.log(`  per field (median): ${perFieldMedians.join(', ')}`);
  console.log(`  keydown until the page has handled the input: median ${median(samples.map((sample) => sample.handled)).toFixed(1)} ms (plain input ${median(bare.map((sample) => sample.handled)).toFixed(1)} ms)`);
  console.log(`  keystroke to paint: median ${mid.toFixed(1)} ms, p99 ${p99.toFixed(1)} ms, max ${Math.max(...totals).toFixed(1)} ms`);
  console.log(`  plain input outside the form, same page: median ${bareMid.toFixed(1)} ms, p99 ${percentile(bare.map((sample) => sample.total), 99).toFixed(1)} ms (ratio form/plain ${(mid / bareMid).toFixed(2)}×)`);
  console.log(`  target: median within one frame at 60 Hz (${FRAME_MS.toFixed(1)} ms): ${mid <= FRAME_MS ? 'met' : 'NOT MET'}`);
} finally {
  await station.stop();
  await backend.close();
}
