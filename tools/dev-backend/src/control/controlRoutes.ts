import type { BackendState } from '../backendState';
import { REVOCATION_STATUSES, type DeviceRecord, type RevocationStatus } from '../device/deviceRegistry';
import { checkProvisioningOptions } from '../device/provisioningOptions';
import { parseFaultRule } from '../faultInjector';
import { ApiError } from '../http/apiError';
import { isPlainObject } from '../http/jsonBody';
import { json, type ApiResult } from '../http/route';
import { parseProductInput } from '../catalog/products';
import { DEMO_STORES } from '../catalog/sales';
import { SYNC_CATALOG } from '../sync/syncCatalog';

export interface ControlRequest {
  params: Record<string, string>;
  query: URLSearchParams;
  body: unknown;
}

export interface ControlRoute {
  method: 'GET' | 'POST' | 'DELETE';
  pattern: string;
  handler(req: ControlRequest): ApiResult;
}

/** What a reset does beyond the tenant's state (hung requests live in the HTTPS server). */
export interface ControlHooks {
  releaseHungRequests(): void;
}

/**
 * The test control API: drive the tenant (pairing codes, remote commands, revocation, sync
 * changes), inject faults, and read what the tenant received.
 */
export function controlRoutes(state: BackendState, hooks: ControlHooks): ControlRoute[] {
  const device = (id: string): DeviceRecord => {
    const found = state.devices.get(id);
    if (!found) throw new ApiError(404, 'unknown-device', `no device ${id}`);
    return found;
  };
  const flowOf = (name: unknown) => {
    const entry = SYNC_CATALOG.find((e) => e.flow === name);
    if (!entry) throw new ApiError(400, 'unknown-flow', `"flow" must be one of ${SYNC_CATALOG.map((e) => e.flow).join(', ')}`);
    return entry;
  };
  const body = (req: ControlRequest): Record<string, unknown> => {
    if (req.body === undefined) return {};
    if (!isPlainObject(req.body)) throw new ApiError(400, 'invalid-body', 'body must be a JSON object');
    return req.body;
  };
  /** The tenant a call names (by id or slug), the demo tenant when it names none. */
  const tenantOf = (name: unknown) => {
    if (name === undefined || name === null) return state.tenants[0];
    const tenant = typeof name === 'string' ? state.tenantNamed(name) : null;
    if (!tenant) throw new ApiError(400, 'unknown-tenant', `"tenant" must be one of ${state.tenants.map((t) => t.profile.tenantSlug).join(', ')}`);
    return tenant;
  };
  /** Runs a stream operation on every tenant's streams; answers the summed count. */
  const everyHub = (operation: (hub: BackendState['sync']) => number) => state.tenants.reduce((sum, t) => sum + operation(t.sync), 0);
  const allConnections = () => state.tenants.flatMap((t) => t.sync.connections().map((c) => ({ ...c, tenantId: t.profile.tenantId })));

  return [
    {
      method: 'GET',
      pattern: '/state',
      handler: () =>
        json(200, {
          origin: state.urls().origin,
          services: state.urls().services,
          devices: state.devices.list().map(publicDevice),
          pairingCodes: state.pairing.codes().map((c) => ({ ...c, expiresAt: new Date(c.expiresAt).toISOString() })),
          faults: state.faults.list(),
          tenants: state.tenants.map((t) => t.profile),
          connections: allConnections(),
        }),
    },
    {
      method: 'POST',
      pattern: '/pairing-codes',
      handler(req) {
        const options = checkProvisioningOptions(req.body);
        if (typeof options === 'string') throw new ApiError(400, 'invalid-provisioning', options);
        return json(201, state.provisionDevice(options));
      },
    },
    {
      method: 'POST',
      pattern: '/pairing-codes/:code/expire',
      handler(req) {
        if (!state.pairing.expireCode(req.params.code)) throw new ApiError(404, 'unknown-code', `no pairing code ${req.params.code}`);
        return json(200, { expired: req.params.code });
      },
    },
    { method: 'GET', pattern: '/devices', handler: () => json(200, state.devices.list().map(publicDevice)) },
    {
      method: 'POST',
      pattern: '/devices/:id/commands',
      handler(req) {
        device(req.params.id);
        const { type, payload } = body(req);
        if (typeof type !== 'string' || type === '') throw new ApiError(400, 'invalid-command', '"type" must be a non-empty string');
        return json(201, state.devices.enqueueCommand(req.params.id, type, payload));
      },
    },
    {
      method: 'POST',
      pattern: '/devices/:id/revoke',
      handler(req) {
        device(req.params.id);
        const status = body(req).status ?? 401;
        if (!REVOCATION_STATUSES.includes(status as RevocationStatus)) {
          throw new ApiError(400, 'invalid-status', '"status" must be 401, 403 or 404');
        }
        state.devices.revoke(req.params.id, status as RevocationStatus);
        return json(200, publicDevice(device(req.params.id)));
      },
    },
    {
      method: 'POST',
      pattern: '/devices/:id/restore',
      handler(req) {
        state.devices.restore(device(req.params.id).id);
        return json(200, publicDevice(device(req.params.id)));
      },
    },
    { method: 'GET', pattern: '/acknowledgements', handler: () => json(200, state.devices.acknowledgements()) },
    {
      method: 'GET',
      pattern: '/requests',
      handler(req) {
        const since = Number(req.query.get('since') ?? '0');
        if (!Number.isInteger(since) || since < 0) throw new ApiError(400, 'invalid-query', '"since" must be a request seq');
        return json(
          200,
          state.journal.list({
            since,
            pathPrefix: req.query.get('path') ?? undefined,
            service: req.query.get('service') ?? undefined,
          }),
        );
      },
    },
    {
      method: 'GET',
      pattern: '/writes',
      handler: (req) =>
        json(
          200,
          tenantOf(req.query.get('tenant') ?? undefined)
            .writes.list().map(({ result: _result, ...write }) => ({ ...write, duplicates: write.receipts - 1 })),
        ),
    },
    { method: 'GET', pattern: '/telemetry', handler: () => json(200, state.telemetry.list()) },
    { method: 'GET', pattern: '/faults', handler: () => json(200, state.faults.list()) },
    {
      method: 'POST',
      pattern: '/faults',
      handler(req) {
        const rule = parseFaultRule(req.body);
        if (typeof rule === 'string') throw new ApiError(400, 'invalid-fault', rule);
        return json(201, state.faults.add(rule));
      },
    },
    {
      method: 'DELETE',
      pattern: '/faults',
      handler() {
        state.faults.clear();
        hooks.releaseHungRequests();
        return { status: 204 };
      },
    },
    {
      method: 'DELETE',
      pattern: '/faults/:id',
      handler(req) {
        if (!state.faults.remove(req.params.id)) throw new ApiError(404, 'unknown-fault', `no fault ${req.params.id}`);
        return { status: 204 };
      },
    },
    { method: 'GET', pattern: '/sync/connections', handler: () => json(200, allConnections()) },
    {
      method: 'POST',
      pattern: '/sync/documents',
      handler(req) {
        const { flow, upsert, upserts, remove, tenant: named } = body(req);
        const tenant = tenantOf(named);
        const collection = flowOf(flow).cacheCollection === 'products' ? tenant.products : tenant.stock;
        const store = collection as unknown as {
          get(id: string): Record<string, unknown> | undefined;
          put(doc: Record<string, unknown>): void;
          remove(id: string): unknown;
        };
        if (typeof remove === 'string') {
          if (store.remove(remove) === null) throw new ApiError(404, 'unknown-document', `no document ${remove}`);
          return { status: 204 };
        }
        // A run of changes (benchmarks, soak runs) is checked whole before any is made: a bad one changes nothing.
        const changes = Array.isArray(upserts) ? upserts : [upsert];
        const staged = new Map<string, Record<string, unknown>>();
        const docs = changes.map((change) => {
          if (!isPlainObject(change) || typeof change.id !== 'string' || change.id === '') {
            throw new ApiError(400, 'invalid-document', 'send { flow, upsert: { id, ... } }, { flow, upserts: [{ id, ... }] } or { flow, remove: id }');
          }
          const doc = { ...(staged.get(change.id) ?? store.get(change.id)), ...change, updatedAt: new Date().toISOString() };
          // The document joins the tenant's data: it must be one the REST API could have written.
          if (store === (tenant.products as unknown)) parseProductInput(doc, true);
          else checkStockLevel(doc);
          staged.set(change.id, doc);
          return doc;
        });
        for (const doc of docs) store.put(doc);
        return json(200, Array.isArray(upserts) ? docs : docs[0]);
      },
    },
    {
      method: 'POST',
      pattern: '/sync/broadcast',
      handler(req) {
        const { flow, event, tenant } = body(req);
        const entry = flowOf(flow);
        if (!isPlainObject(event) || typeof event.type !== 'string') throw new ApiError(400, 'invalid-event', '"event" needs a "type"');
        return json(200, { delivered: tenantOf(tenant).sync.broadcast(entry.flow, event) });
      },
    },
    {
      method: 'POST',
      pattern: '/sync/close',
      handler(req) {
        const reason = body(req).reason ?? 'server-shutdown';
        if (typeof reason !== 'string' || reason === '') throw new ApiError(400, 'invalid-reason', '"reason" must be text');
        return json(200, { closed: everyHub((hub) => hub.closeAll(reason)) });
      },
    },
    {
      method: 'POST',
      pattern: '/sync/drop',
      handler(req) {
        const { afterEvents = 0, next = false } = body(req);
        if (typeof afterEvents !== 'number' || !Number.isInteger(afterEvents) || afterEvents < 0) {
          throw new ApiError(400, 'invalid-count', '"afterEvents" must be a non-negative integer');
        }
        if (typeof next !== 'boolean') throw new ApiError(400, 'invalid-next', '"next" must be a boolean');
        return json(200, { dropped: everyHub((hub) => hub.drop(afterEvents, next)) });
      },
    },
    { method: 'POST', pattern: '/sync/stall', handler: () => json(200, { stalled: everyHub((hub) => hub.stall()) }) },
    {
      method: 'POST',
      pattern: '/sync/expire-marks',
      handler() {
        for (const tenant of state.tenants) tenant.sync.expireMarks();
        return { status: 204 };
      },
    },
    {
      method: 'POST',
      pattern: '/reset',
      handler() {
        hooks.releaseHungRequests();
        state.reset();
        return json(200, { pairing: state.provisionDevice() });
      },
    },
  ];
}

/** A device as the control API shows it: everything but the secret's hash. */
function publicDevice(device: DeviceRecord) {
  const { secretHash: _secretHash, ...rest } = device;
  return rest;
}

function checkStockLevel(doc: Record<string, unknown>): void {
  const { storeId, sku, quantity } = doc;
  if (!(DEMO_STORES as readonly unknown[]).includes(storeId) || typeof sku !== 'string' || !Number.isInteger(quantity) || (quantity as number) < 0) {
    throw new ApiError(422, 'invalid-document', `a stock level needs storeId (${DEMO_STORES.join(', ')}), sku and a non-negative integer quantity`);
  }
}
