/**
 * The screens of the two functional domains of the demo tenant, drawn by the shell's
 * "functional-context" and "functional-form" slots and by the form kit's "functional-list" and
 * "functional-record" parts. Everything the operator reads comes from here or from the domains'
 * functional configurations; no code knows a product or a customer.
 */

const main = (slots: unknown[]) => ({ main: { visible: true, slots, props: {} } });

const inDomain = (featureId: string, children: unknown[]) => main([{ component: 'functional-context', variant: 'default', props: { featureId }, children }]);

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
function domainScreens({ featureId, base, title, one, newLabel, searchLabel, columns }: DomainScreens): Record<string, unknown>[] {
  return [
    {
      id: featureId,
      path: base,
      title,
      regions: inDomain(featureId, [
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
      regions: inDomain(featureId, [
        { component: 'functional-form', variant: 'default', props: { operationId: 'create', hero: { title: newLabel }, form: { layout: 'grid-2' } } },
      ]),
    },
    {
      id: `${featureId}-record`,
      path: `${base}/:id`,
      title: one,
      regions: inDomain(featureId, [
        { component: 'functional-record', variant: 'default', props: { title: one, editPath: `${base}/:id/editar`, backPath: base } },
      ]),
    },
    {
      id: `${featureId}-edit`,
      path: `${base}/:id/editar`,
      title: `Editar ${one.toLowerCase()}`,
      regions: inDomain(featureId, [
        { component: 'functional-record', variant: 'edit', props: { title: `Editar ${one.toLowerCase()}`, backPath: `${base}/:id` } },
        { component: 'functional-form', variant: 'default', props: { operationId: 'update', form: { layout: 'grid-2' } } },
      ]),
    },
  ];
}

/** The products' screens: list with search, creation, record and edit. */
export const productScreens = (): Record<string, unknown>[] =>
  domainScreens({
    featureId: 'products',
    base: '/produtos',
    title: 'Produtos',
    one: 'Produto',
    newLabel: 'Novo produto',
    searchLabel: 'Buscar produto',
    columns: ['sku', 'name', 'priceCents', 'active'],
  });

/** The customers' screens, the same four; each needs an operator. */
export const customerScreens = (): Record<string, unknown>[] =>
  domainScreens({
    featureId: 'customers',
    base: '/clientes',
    title: 'Clientes',
    one: 'Cliente',
    newLabel: 'Novo cliente',
    searchLabel: 'Buscar cliente',
    columns: ['name', 'documentNumber', 'email', 'phone'],
  });

/** What the layout lists for these screens: the domains and the kit that draws them. */
export const FUNCTIONAL_SCREEN_MFES = ['sample-form-kit', 'customers'];
