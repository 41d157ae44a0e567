import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { By, Key, type WebDriver } from 'selenium-webdriver';
import { demoDesignTokens } from '@varnoq/dev-backend';
import { control } from '../support/backendControl.ts';
import { pairByDeepLink } from '../support/deviceLink.ts';
import { waitFor } from '../support/processes.ts';
import { textOf } from '../support/shellStations.ts';
import { stationWithBackend } from '../support/stationWithBackend.ts';

interface ReceivedEvent {
  topic: string;
  body: Record<string, unknown>;
}

const KIT = '[data-testid="platform-kit"]';

/** What the page reads of an element: tag, attributes and computed colour. */
async function describeElement(driver: WebDriver, selector: string) {
  return (await driver.executeScript(
    `const e = document.querySelector(arguments[0]);
     if (!e) return null;
     return { tag: e.tagName.toLowerCase(), type: e.getAttribute('type'), href: e.getAttribute('href'),
              ariaDisabled: e.getAttribute('aria-disabled'), color: getComputedStyle(e).color };`,
    selector,
  )) as { tag: string; type: string | null; href: string | null; ariaDisabled: string | null; color: string } | null;
}

/** "#0B6E4F" → "rgb(11, 110, 79)", the computed form. */
function rgbOf(hex: string): string {
  const [r, g, b] = [1, 3, 5].map((at) => Number.parseInt(hex.slice(at, at + 2), 16));
  return `rgb(${r}, ${g}, ${b})`;
}

/** Width and height from a JPEG's start-of-frame segment. */
function jpegSize(bytes: Buffer): { width: number; height: number } {
  assert.equal(bytes.readUInt16BE(0), 0xffd8, 'a JPEG starts with SOI');
  let at = 2;
  while (at < bytes.length) {
    const marker = bytes.readUInt16BE(at);
    const length = bytes.readUInt16BE(at + 2);
    if (marker >= 0xffc0 && marker <= 0xffc3) return { height: bytes.readUInt16BE(at + 5), width: bytes.readUInt16BE(at + 7) };
    at += 2 + length;
  }
  throw new Error('no start-of-frame segment');
}

/**
 * Hands a file made in the page to the sample's photo picker, as the file dialog would: `kind`
 * "photo" draws a 1200×900 PNG on a canvas, "corrupt" is PNG-typed noise, "huge" is 26 MiB.
 */
async function pickInPage(driver: WebDriver, kind: 'photo' | 'corrupt' | 'huge'): Promise<void> {
  await driver.executeAsyncScript(
    `const [kind, done] = arguments;
     const input = document.querySelector('${KIT} input[type="file"]');
     const deliver = (file) => {
       const transfer = new DataTransfer();
       transfer.items.add(file);
       input.files = transfer.files;
       input.dispatchEvent(new Event('change', { bubbles: true }));
       done();
     };
     if (kind === 'corrupt') return deliver(new File([new Uint8Array([1, 2, 3, 4, 5])], 'quebrada.png', { type: 'image/png' }));
     if (kind === 'huge') return deliver(new File([new Uint8Array(26 * 1024 * 1024)], 'enorme.png', { type: 'image/png' }));
     const canvas = document.createElement('canvas');
     canvas.width = 1200;
     canvas.height = 900;
     const context = canvas.getContext('2d');
     const gradient = context.createLinearGradient(0, 0, 1200, 900);
     gradient.addColorStop(0, '#0b6e4f');
     gradient.addColorStop(1, '#f2c14e');
     context.fillStyle = gradient;
     context.fillRect(0, 0, 1200, 900);
     canvas.toBlob((blob) => deliver(new File([blob], 'foto.final.png', { type: 'image/png' })), 'image/png');`,
    kind,
  );
}

/** Waits for an image to finish loading; its natural width, or null when it failed to load. */
async function loadedImageWidth(driver: WebDriver, selector: string): Promise<number | null> {
  return (await driver.executeAsyncScript(
    `const [selector, done] = arguments;
     const image = document.querySelector(selector);
     if (!image) return done(null);
     const report = () => done(image.naturalWidth > 0 ? image.naturalWidth : null);
     if (image.complete) return report();
     image.addEventListener('load', report);
     image.addEventListener('error', report);`,
    selector,
  )) as number | null;
}

async function attribute(driver: WebDriver, selector: string, name: string): Promise<string | null> {
  return (await driver.executeScript('const e = document.querySelector(arguments[0]); return e && e.getAttribute(arguments[1]);', selector, name)) as string | null;
}

// The sample feature's customer panel is drawn with the platform primitives; the cases run in
// order on one station (home screen, then the diagnostics screen, where the layout hands the
// panel a bad link).
describe('the platform kit in a paired station', () => {
  const suite = stationWithBackend();

  it("draws the sample's form with the primitives in the tenant's theme, and its layout link inert", async () => {
    await pairByDeepLink(suite.station, suite.backend.issuePairingCode().compactDeepLink);
    const { driver } = suite.station;
    await textOf(driver, KIT, 30_000);
    // The theme's logo comes straight from the tenant's CDN: the web view's own load, not the host's.
    assert.ok((await loadedImageWidth(driver, '[data-testid="sample-banner"] img')) !== null, "the theme's logo loads");
    const tokens = demoDesignTokens('https://cdn.invalid') as { colors: { primary: string } };
    const primary = rgbOf(tokens.colors.primary);
    assert.deepEqual(await describeElement(driver, '[data-testid="kit-title"]'), { tag: 'h3', type: null, href: null, ariaDisabled: null, color: primary });
    assert.equal((await describeElement(driver, '[data-testid="kit-name"]'))?.tag, 'input');
    assert.equal((await describeElement(driver, '[data-testid="kit-payment"]'))?.tag, 'select');
    assert.deepEqual(
      { ...(await describeElement(driver, '[data-testid="kit-finish"]')), color: undefined },
      { tag: 'button', type: 'button', href: null, ariaDisabled: null, color: undefined },
    );

    // An in-app link navigates inside the shell; on the diagnostics screen the layout gives the
    // sample's help link a "javascript:" target: an anchor without a target, reported once.
    assert.equal(await attribute(driver, '[data-testid="kit-help-link"]', 'href'), '#');
    assert.equal(await attribute(driver, '[data-testid="kit-diagnostics-link"]', 'href'), '/diagnostico');
    await driver.findElement(By.css('[data-testid="kit-diagnostics-link"]')).click();
    await waitFor('the diagnostics screen', async () => (await driver.getCurrentUrl()).endsWith('/diagnostico'));
    await waitFor('the help link drawn inert', async () => (await attribute(driver, '[data-testid="kit-help-link"]', 'aria-disabled')) === 'true');
    const help = await describeElement(driver, '[data-testid="kit-help-link"]');
    assert.deepEqual([help?.tag, help?.href, help?.ariaDisabled], ['a', null, 'true']);
    await driver.findElement(By.css('[data-testid="kit-help-link"]')).click();
    await waitFor('the inert link report', async () => suite.station.stdoutLines.some((line) => line.includes('[shell-deskhost] link sem efeito')));
    assert.equal(suite.station.stdoutLines.filter((line) => line.includes('link sem efeito: destino não permitido "javascript:alert(document.title)"')).length, 1);
    await suite.station.screenshot('platform-kit');
  });

  it("answers the remote feature's confirmation by click and by keyboard, and its telemetry reaches the ingest once each", async () => {
    const { driver } = suite.station;
    await driver.findElement(By.css('[data-testid="kit-name"]')).sendKeys('Maria');
    await driver.findElement(By.css('[data-testid="kit-payment"] option[value="pix"]')).click();
    await driver.findElement(By.css('[data-testid="kit-finish"]')).click();
    assert.match(await textOf(driver, '[data-testid="confirm-dialog"]'), /Finalizar atendimento\?Cliente: Maria · pix/);
    assert.equal(await attribute(driver, '[data-testid="confirm-dialog"]', 'data-tone'), 'danger');
    await driver.findElement(By.css('[data-testid="confirm-accept"]')).click();
    assert.equal(await textOf(driver, '[data-testid="kit-confirm-result"]'), 'confirmado');
    assert.equal(await attribute(driver, '[data-testid="confirm-dialog"]', 'data-tone'), null);

    await driver.findElement(By.css('[data-testid="kit-finish"]')).click();
    await textOf(driver, '[data-testid="confirm-dialog"]');
    await driver.actions().sendKeys(Key.ESCAPE).perform();
    await waitFor('the cancelled answer', async () => (await textOf(driver, '[data-testid="kit-confirm-result"]')) === 'cancelado');

    const events = await waitFor('both checkout events at the ingest', async () => {
      const received = (await control<ReceivedEvent[]>(suite.backend, 'GET', '/telemetry')).filter((event) => event.topic.startsWith('sample-feature.'));
      return received.filter((event) => event.topic === 'sample-feature.checkout').length === 2 ? received : null;
    });
    assert.deepEqual(events.map((event) => event.topic).sort(), ['sample-feature.checkout', 'sample-feature.checkout', 'sample-feature.view']);
    assert.deepEqual(events.filter((event) => event.topic === 'sample-feature.checkout').map((event) => event.body.confirmed), [true, false]);
    const { sessionId, visitorId } = events[0]!.body;
    assert.match(String(sessionId), /^s_[0-9a-z]+_[0-9a-z]{6}$/);
    assert.match(String(visitorId), /^v_[0-9a-z]+_[0-9a-z]{8}$/);
    for (const { body } of events) assert.deepEqual([body.source, body.sessionId, body.visitorId], ['pdv-desktop', sessionId, visitorId]);
    assert.equal(events.find((event) => event.topic === 'sample-feature.view')!.body.id, `${sessionId}:sample-feature-view`);
  });

  it('downscales a picked photo to a JPEG within the limit, and reports a refused or broken file', async () => {
    const { driver } = suite.station;
    await pickInPage(driver, 'photo');
    const picked = '[data-testid="kit-picked"]';
    await textOf(driver, picked, 20_000);
    const jpeg = Buffer.from((await attribute(driver, picked, 'data-base64')) ?? '', 'base64');
    assert.deepEqual(
      [await attribute(driver, picked, 'data-filename'), await attribute(driver, picked, 'data-content-type'), Number(await attribute(driver, picked, 'data-size'))],
      ['foto.final.jpg', 'image/jpeg', jpeg.length],
    );
    assert.deepEqual(jpegSize(jpeg), { width: 320, height: 240 });

    await pickInPage(driver, 'huge');
    assert.equal(await textOf(driver, '[data-testid="kit-pick-error"]'), '[FilePicker] o arquivo "enorme.png" tem 26,0 MB; o limite é 25,0 MB.');
    await pickInPage(driver, 'corrupt');
    await waitFor('the decoding failure', async () =>
      (await textOf(driver, '[data-testid="kit-pick-error"]')) === '[FilePicker] falha ao decodificar imagem para redimensionar.',
    );
  });
});
