import { DEMO_TENANT, SECOND_TENANT, type TenantProfile } from '../tenant';
import { customerScreens, FUNCTIONAL_SCREEN_MFES, productScreens } from './functionalScreens';
import { NEWER_SAMPLE_LIBRARY } from './registryDocument';
import { BACKOFFICE_LAYOUT_ID, backofficeSublayout, TILL_LAYOUT_ID, tillSublayout } from './stationLayouts';

const region = (slots: unknown[], props: Record<string, unknown> = {}) => ({ visible: true, slots, props });

const featureSlot = (featureId: string, variant = 'default') => ({ component: 'feature-slot', variant, props: { featureId } });

/**
 * The demo sublayout: a header, the main area and these screens — the operator login (public),
 * the sample feature as the home screen (and again at "/fila", selling through the station's
 * outbox and showing its state), the products' list, creation, record and edit screens drawn
 * from the products domain's functional configuration, a diagnostics screen where a feature that crashes while
 * rendering sits beside the working sample feature (the crash must stay inside its own slot; that
 * feature's help link carries a "javascript:" target, which stations must draw inert), and a cash
 * summary drawn from a schema document, the synchronised products as they arrive live ("/ao-vivo");
 * a back-office screen that needs an operator; and the same four screens for customers (they need
 * an operator too).
 * Stations read the "desktop" branch.
 */
export function demoSublayout(tenant: TenantProfile = DEMO_TENANT, bannerTitle = 'Brisko PDV'): Record<string, unknown> {
  const variant = {
    structure: 'top-nav-only',
    header: region(
      [{ component: 'sample-banner', variant: 'default', props: { title: bannerTitle } }],
      {
        semanticTag: 'header',
        sticky: true,
        style: { background: '$theme.colors.headerBg', color: '$theme.colors.headerText' },
      },
    ),
    main: region([{ component: 'mfe-container', variant: 'default' }], { semanticTag: 'main', flex: 1 }),
  };
  return {
    tenantId: tenant.tenantId,
    tenant: tenant.tenantSlug,
    displayName: 'Caixa',
    channel: tenant.channel,
    mfeIds: ['sample-login', 'sample-feature', 'sample-broken', 'sample-schema', 'sample-library', NEWER_SAMPLE_LIBRARY.id, 'products', ...FUNCTIONAL_SCREEN_MFES],
    // Every screen but the back-office one stays open to a station without an operator.
    access: {
      mode: 'authenticated',
      loginPath: '/login',
      postLoginPath: '/',
      publicPaths: ['/login', '/', '/produtos', '/produtos/novo', '/diagnostico', '/esquema', '/fila', '/ao-vivo'],
    },
    shells: {
      desktop: {
        id: 'caixa-desktop',
        capabilities: {
          cache: { use: 'cache-sqlite' },
          'transaction-store': { use: 'cache-sqlite' },
        },
        portrait: variant,
        landscape: variant,
      },
    },
    screens: {
      desktop: [
        {
          id: 'login',
          path: '/login',
          title: 'Entrar',
          regions: {
            header: { visible: false },
            main: region([featureSlot('sample-login', 'bare')]),
          },
        },
        {
          id: 'home',
          path: '/',
          title: 'Caixa',
          regions: {
            main: region([featureSlot('sample-feature')]),
          },
        },
        // Products: list, creation, record and edit (functionalScreens.ts).
        ...productScreens(),
        {
          id: 'diagnostics',
          path: '/diagnostico',
          title: 'Diagnóstico',
          regions: {
            main: region([
              {
                component: 'split',
                variant: 'two-column',
                props: { columns: ['1fr', '1fr'], gap: 16, alignItems: 'start' },
                children: [
                  featureSlot('sample-broken'),
                  // A help link with a target a layout must never be trusted with: stations draw it inert.
                  { ...featureSlot('sample-feature'), props: { featureId: 'sample-feature', input: { helpLink: 'javascript:alert(document.title)' } } },
                ],
              },
            ]),
          },
        },
        {
          id: 'schema',
          path: '/esquema',
          title: 'Resumo do caixa',
          regions: {
            main: region([featureSlot('sample-schema')]),
          },
        },
        {
          id: 'queued-sales',
          path: '/fila',
          title: 'Caixa (fila)',
          regions: {
            main: region([
              {
                component: 'feature-slot',
                variant: 'default',
                props: {
                  featureId: 'sample-feature',
                  // The sales go through the station's outbox; the feature shows its state as the
                  // layout hands it over from "$outbox".
                  featureProps: {
                    saleMode: 'queue',
                    queue: { pending: '$outbox.pending', failed: '$outbox.failed', lastSyncAt: '$outbox.lastSyncAt' },
                  },
                },
              },
            ]),
          },
        },
        {
          id: 'live-products',
          path: '/ao-vivo',
          title: 'Produtos ao vivo',
          regions: {
            // The products as the sync keeps them in the station, with how current they are.
            main: region([{ ...featureSlot('sample-feature'), props: { featureId: 'sample-feature', featureProps: { view: 'ao-vivo' } } }]),
          },
        },
        {
          // Held behind the login path: without an operator the station shows the login first.
          id: 'back-office',
          path: '/gerencia',
          title: 'Gerência',
          regions: {
            main: region([featureSlot('sample-feature')]),
          },
        },
        // Customers: the same four screens (functionalScreens.ts).
        ...customerScreens(),
      ],
    },
  };
}

/** The id of the demo sublayout that stations must refuse (see `brokenAliasSublayout`). */
export const BROKEN_ALIAS_LAYOUT_ID = 'caixa-alias-invalido';

/**
 * The demo sublayout with one screen alias whose catch-all is not the last segment: a document
 * that would make every URL fail to match. Stations refuse it and keep serving their last valid
 * copy; tests use it for that fallback.
 */
export function brokenAliasSublayout(): Record<string, unknown> {
  const sublayout = demoSublayout();
  const screens = sublayout.screens as { desktop: Array<Record<string, unknown>> };
  screens.desktop.push({ id: 'reports', path: '/relatorios', aliases: ['/relatorios/:resto**/fim'], title: 'Relatórios' });
  return sublayout;
}

/**
 * Sublayouts per theme: each tenant's theme has the station's default sublayout, the back-office
 * ("retaguarda") and the till ("balcao") a device may be provisioned with; the demo theme also
 * has the broken one. The second shop's screens carry its own tenant and banner.
 */
export function demoLayouts(): Record<string, Record<string, Record<string, unknown>>> {
  return {
    [DEMO_TENANT.themeId]: {
      [DEMO_TENANT.layoutId]: demoSublayout(),
      [BROKEN_ALIAS_LAYOUT_ID]: brokenAliasSublayout(),
      [BACKOFFICE_LAYOUT_ID]: backofficeSublayout(),
      [TILL_LAYOUT_ID]: tillSublayout(),
    },
    [SECOND_TENANT.themeId]: {
      [SECOND_TENANT.layoutId]: demoSublayout(SECOND_TENANT, 'Feira Norte PDV'),
      [BACKOFFICE_LAYOUT_ID]: backofficeSublayout(SECOND_TENANT),
      [TILL_LAYOUT_ID]: tillSublayout(SECOND_TENANT),
    },
  };
}
