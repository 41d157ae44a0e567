/**
 * The screens of the two functional domains of the demo tenant, drawn by the shell's
 * "functional-context" and "functional-form" slots and by the form kit's "functional-list" and
 * "functional-record" parts. Everything the operator reads comes from here or from the domains'
 * functional configurations; no code knows a product or a customer.
 */

/** How a layout places a screen's slots and what it adds to each screen (the back-office names its section). */
export interface ScreenFrame {
  regions: (slots: unknown[]) => Record<string, unknown>;
  data?: Record<string, unknown>;
}

const PLAIN_FRAME: ScreenFrame = { regions: (slots) => ({ main: { visible: true, slots, props: {} } }) };

interface DomainScreens {
  /** Registry id of the functional domain. */
  featureId: string;
  /** Path of the list; the other screens hang below it. */
  base: string;
  title: string;
  one: string;
  newLabel: string;
  searchLabel: string;
  columns: string[];
}

/**
 * The list (first: a link to the domain lands on it), creation, record and edit screens of one
 * domain.
 */
function domainScreens({ featureId, base, title, one, newLabel, searchLabel, columns }: DomainScreens, frame: ScreenFrame): Record<string, unknown>[] {
  const inDomain = (children: unknown[]) => frame.regions([{ component: 'functional-context', variant: 'default', props: { featureId }, children }]);
  const screens = [
    {
      id: featureId,
      path: base,
      title,
      regions: inDomain([
        {
          component: 'functional-list',
          variant: 'default',
          props: { title, recordPath: `${base}/:id`, createPath: `${base}/novo`, createLabel: newLabel, searchLabel, columns },
        },
      ]),
    },
    {
      id: `${featureId}-new`,
      path: `${base}/novo`,
      title: newLabel,
      regions: inDomain([
        { component: 'functional-form', variant: 'default', props: { operationId: 'create', hero: { title: newLabel }, form: { layout: 'grid-2' } } },
      ]),
    },
    {
      id: `${featureId}-record`,
      path: `${base}/:id`,
      title: one,
      regions: inDomain([
        { component: 'functional-record', variant: 'default', props: { title: one, editPath: `${base}/:id/editar`, backPath: base } },
      ]),
    },
    {
      id: `${featureId}-edit`,
      path: `${base}/:id/editar`,
      title: `Editar ${one.toLowerCase()}`,
      regions: inDomain([
        { component: 'functional-record', variant: 'edit', props: { title: `Editar ${one.toLowerCase()}`, backPath: `${base}/:id` } },
        { component: 'functional-form', variant: 'default', props: { operationId: 'update', form: { layout: 'grid-2' } } },
      ]),
    },
  ];
  return frame.data ? screens.map((screen) => ({ ...screen, data: frame.data })) : screens;
}

/** The products' screens: list with search, creation, record and edit. */
export const productScreens = (frame: ScreenFrame = PLAIN_FRAME): Record<string, unknown>[] =>
  domainScreens(
    {
    featureId: 'products',
    base: '/produtos',
    title: 'Produtos',
    one: 'Produto',
    newLabel: 'Novo produto',
    searchLabel: 'Buscar produto',
    columns: ['sku', 'name', 'priceCents', 'active'],
    },
    frame,
  );

/** The customers' screens, the same four; each needs an operator. */
export const customerScreens = (frame: ScreenFrame = PLAIN_FRAME): Record<string, unknown>[] =>
  domainScreens(
    {
    featureId: 'customers',
    base: '/clientes',
    title: 'Clientes',
    one: 'Cliente',
    newLabel: 'Novo cliente',
    searchLabel: 'Buscar cliente',
    columns: ['name', 'documentNumber', 'email', 'phone'],
    },
    frame,
  );

/** What the layout lists for these screens: the domains and the kit that draws them. */
export const FUNCTIONAL_SCREEN_MFES = ['sample-form-kit', 'customers'];
