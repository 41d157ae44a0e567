import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { By, type WebDriver } from 'selenium-webdriver';
import type { Customer } from '@varnoq/dev-backend';
import { control, requestsTo, type JournalEntry } from '../support/backendControl.ts';
import { pairByDeepLink } from '../support/deviceLink.ts';
import { FUNCTIONAL_LIST, fieldValue, listedRows, pressButton, shown, storedOnCatalogue, typeIntoField } from '../support/functionalScreens.ts';
import { submitOperatorLogin } from '../support/operatorLogin.ts';
import { storedOutboxRecords } from '../support/pageOutbox.ts';
import { waitFor } from '../support/processes.ts';
import { textOf } from '../support/shellStations.ts';
import { Station } from '../support/station.ts';
import { stationWithBackend, type StationSuite } from '../support/stationWithBackend.ts';

// The customers screens as the station draws them from the domain's functional configuration,
// with the field types, inputs, list and record parts of the form kit library.

interface RecordedWrite {
  clientRequestId: string;
  method: string;
  path: string;
  status: number;
  receipts: number;
}

interface CustomerRequest extends JournalEntry {
  fault?: string;
  body?: { clientRequestId?: string; documentNumber?: string };
}

const FORM_SUBMIT = 'Cadastrar cliente';
const TAKEN_MESSAGE = 'Já existe um cliente com este documento';

const writes = (suite: StationSuite) => control<RecordedWrite[]>(suite.backend, 'GET', '/writes');
const customerPosts = async (suite: StationSuite) =>
  ((await requestsTo(suite.backend, 'catalog-api', '/v1/customers')) as CustomerRequest[]).filter((entry) => entry.method === 'POST');

/** The customers the server stores whose document number is `documentNumber`. */
async function storedCustomers(suite: StationSuite, documentNumber: string): Promise<Customer[]> {
  const { items } = await storedOnCatalogue<{ items: Customer[] }>(suite.backend, `/v1/customers?q=${documentNumber}`);
  return items.filter((customer) => customer.documentNumber === documentNumber);
}

async function fillCustomer(driver: WebDriver, customer: Omit<Customer, 'id' | 'updatedAt'>): Promise<void> {
  await waitFor('the customer form', async () => (await driver.findElements(By.css('input[name="documentNumber"]'))).length === 1, 30_000);
  await typeIntoField(driver, 'name', customer.name);
  await typeIntoField(driver, 'documentNumber', customer.documentNumber);
  await typeIntoField(driver, 'email', customer.email);
  await typeIntoField(driver, 'phone', customer.phone);
}


const MARIA = { name: 'Maria Clara Dias', documentNumber: '39053344705', email: 'maria.dias@example.com', phone: '11912345678' };
const BRUNO = { name: 'Bruno Tavares', documentNumber: '71428793860', email: 'bruno.tavares@example.com', phone: '31998887766' };

describe('the customers screens in the real host', () => {
  const suite = stationWithBackend();

  it('creates a customer, refuses a taken document number, edits one field keeping the others, and lists with search', async () => {
    const { driver } = suite.station;
    await pairByDeepLink(suite.station, suite.backend.issuePairingCode().compactDeepLink);
    await textOf(driver, '[data-testid="sample-feature"]', 30_000);
    await submitOperatorLogin(driver, 'caixa', suite.backend.operators.password, '/clientes/novo');

    await fillCustomer(driver, MARIA);
    await suite.station.screenshot('functional-customers-form');
    await pressButton(driver, FORM_SUBMIT);
    const created = await waitFor('the creation accepted once', async () => {
      const all = await writes(suite);
      return all.length === 1 && all[0].status === 201 && all[0].receipts === 1 ? all[0] : null;
    }, 60_000);
    assert.deepEqual([created.method, created.path], ['POST', '/v1/customers']);
    await waitFor('the list after the creation', async () => (await driver.getCurrentUrl()) === 'app://localhost/clientes', 30_000);
    const [maria] = await storedCustomers(suite, MARIA.documentNumber);
    assert.deepEqual({ ...maria, id: undefined, updatedAt: undefined }, { ...MARIA, id: undefined, updatedAt: undefined });

    // A number another customer holds: the form says so and sends nothing.
    await driver.get('app://localhost/clientes/novo');
    await fillCustomer(driver, { ...BRUNO, documentNumber: MARIA.documentNumber });
    await pressButton(driver, FORM_SUBMIT);
    await waitFor('the uniqueness error', async () => (await textOf(driver, 'main', 30_000)).includes(TAKEN_MESSAGE), 30_000);
    const asked = (await requestsTo(suite.backend, 'catalog-api', '/v1/customers/document-availability')).map((entry) => (entry as { url?: string }).url);
    assert.ok(asked.some((url) => url?.endsWith(`/v1/customers/document-availability/${MARIA.documentNumber}`)), asked.join(', '));
    assert.equal((await customerPosts(suite)).length, 1);
    assert.equal((await writes(suite)).length, 1);

    // Found by the search, opened, and edited in one field.
    await driver.get('app://localhost/clientes');
    await waitFor('every customer listed', async () => (await textOf(driver, '[data-testid="functional-list-count"]', 30_000)) === '4 de 4', 30_000);
    await (await shown(driver, `${FUNCTIONAL_LIST} input[aria-label="Buscar cliente"]`)).sendKeys('clara');
    await waitFor('the search narrowing the list', async () => {
      const rows = await listedRows(driver);
      return rows.length === 1 && rows[0].includes('Maria Clara Dias') && rows[0].includes(MARIA.documentNumber);
    });
    await suite.station.screenshot('functional-customers-list');
    await (await shown(driver, `${FUNCTIONAL_LIST} [role="listitem"]`)).click();
    await waitFor('the record screen', async () => (await driver.getCurrentUrl()) === `app://localhost/clientes/${maria.id}`);
    await waitFor('the stored e-mail shown', async () => (await textOf(driver, '[data-testid="functional-record"]', 30_000)).includes(MARIA.email));
    await (await shown(driver, '[data-testid="functional-record-edit-link"]')).click();
    await waitFor('the edit form with the stored values', async () => (await fieldValue(driver, 'phone')) === MARIA.phone, 30_000);
    await typeIntoField(driver, 'phone', '11900001111');
    await pressButton(driver, 'Salvar');
    const edit = await waitFor('the edit accepted', async () => (await writes(suite)).find((write) => write.method === 'PATCH') ?? null, 60_000);
    assert.deepEqual([edit.path, edit.status, edit.receipts], [`/v1/customers/${maria.id}`, 200, 1]);
    const [edited] = await storedCustomers(suite, MARIA.documentNumber);
    assert.deepEqual({ ...edited, updatedAt: undefined }, { ...MARIA, id: maria.id, phone: '11900001111', updatedAt: undefined });
  });

  it('creates a customer with the catalogue cut off, and the restarted host sends it once when it returns', async () => {
    const { driver } = suite.station;
    const before = (await writes(suite)).length;
    await control(suite.backend, 'POST', '/faults', { service: 'catalog-api', path: '/*', mode: 'drop' });

    await driver.get('app://localhost/clientes/novo');
    await fillCustomer(driver, BRUNO);
    await pressButton(driver, FORM_SUBMIT);
    const queued = await waitFor('the creation held in the outbox', async () => {
      const records = await storedOutboxRecords<{ id: string; path: string; body?: { documentNumber?: string } }>(driver);
      return records.find((record) => record.path === '/v1/customers' && record.body?.documentNumber === BRUNO.documentNumber) ?? null;
    }, 30_000);
    await waitFor('the send refused by the cut connection', async () =>
      (await customerPosts(suite)).some((entry) => entry.fault === 'drop' && entry.body?.clientRequestId === queued.id), 30_000);
    assert.equal((await writes(suite)).length, before);

    const home = await suite.station.killKeepingFiles();
    await control(suite.backend, 'DELETE', '/faults');
    suite.station = await Station.start({ home });
    const sent = await waitFor('the queued creation accepted after the restart', async () =>
      (await writes(suite)).find((write) => write.clientRequestId === queued.id) ?? null, 60_000);
    assert.deepEqual([sent.method, sent.status, sent.receipts], ['POST', 201, 1]);
    const accepted = (await customerPosts(suite)).filter((entry) => entry.body?.clientRequestId === queued.id && entry.status === 201);
    assert.equal(accepted.length, 1);
    assert.equal((await storedCustomers(suite, BRUNO.documentNumber)).length, 1);

    await suite.station.driver.get('app://localhost/clientes');
    await waitFor('the new customer listed', async () => (await textOf(suite.station.driver, FUNCTIONAL_LIST, 30_000)).includes(BRUNO.name), 30_000);
    await suite.station.screenshot('functional-customers-list-after-restart');
  });
});
