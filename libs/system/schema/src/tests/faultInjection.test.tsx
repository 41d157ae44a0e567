import { afterEach, beforeEach, describe, expect, it, vi, type MockInstance } from 'vitest';
import '../kinds/registerCoreSchemaNodes';
import type { SchemaContext, SchemaNode, SchemaPlatform } from '../model/schemaTypes';
import { listSchemaNodeTypes } from '../nodeRegistry';
import { renderDocument, testContext } from './renderDocument';
import { testWebPrimitives } from './webPrimitives';

/**
 * What one fault does to its node: `contained` fails that node alone with one report naming the
 * kind and the error; `ignored` draws exactly what `sameAs` draws (the node without the fault, or
 * nothing for null) and reports nothing.
 */
type Outcome = { contained: string } | { sameAs: SchemaNode | null };

interface FaultCase {
  node: SchemaNode;
  /** Primitives the host lacks (missing required member) or that throw while mounting. */
  without?: string[];
  throwing?: string[];
  /** Primitives the host lends beyond the test set (the desktop has no `Map`). */
  lent?: SchemaPlatform;
  /** What the kind needs from the host besides primitives. */
  context?: Partial<SchemaContext>;
  outcome: Outcome;
}

type Fault = 'unknownKey' | 'throwingRenderer' | 'badReference' | 'missingRequired';

const mountFailure = (kind: string) => ({ contained: `nó "${kind}" falhou ao montar: primitiva quebrou` });
const missingPrimitive = (kind: string, primitive: string) => ({
  contained: `nó "${kind}" falhou: nó '${kind}' exige a primitiva '${primitive}' em ctx.platform (injetada pelo shell via usePlatform).`,
});

function containerFaults(kind: string): Record<Fault, FaultCase> {
  return {
    unknownKey: {
      node: { type: kind, corDeFundo: 'azul', children: [{ type: 'text', value: 'x' }] },
      outcome: { sameAs: { type: kind, children: [{ type: 'text', value: 'x' }] } },
    },
    throwingRenderer: { node: { type: kind, children: [{ type: 'text', value: 'x' }] }, throwing: ['View'], outcome: mountFailure(kind) },
    // An absent token is no value; a reference to an unknown root stays as written.
    badReference: { node: { type: kind, style: { color: '$theme.cores.nada', margin: '$nada.x' } }, outcome: { sameAs: { type: kind, style: { margin: '$nada.x' } } } },
    missingRequired: { node: { type: kind }, without: ['View'], outcome: missingPrimitive(kind, 'View') },
  };
}

function textFaults(kind: string): Record<Fault, FaultCase> {
  return {
    unknownKey: { node: { type: kind, value: 'x', negrito: true }, outcome: { sameAs: { type: kind, value: 'x' } } },
    throwingRenderer: { node: { type: kind, value: 'x' }, throwing: ['Text'], outcome: mountFailure(kind) },
    // A reference to a format that is not a record is a wrong declaration, not missing data.
    badReference: {
      node: { type: kind, value: 3, format: '$data.formato' },
      outcome: {
        contained: `nó "${kind}" falhou: [@mfe/schema] 'format' inválido ("moeda") — o contrato é { kind: 'number' | 'currency' | 'percent' | 'date', locale?, ... }.`,
      },
    },
    missingRequired: { node: { type: kind, value: 'x' }, without: ['Text'], outcome: missingPrimitive(kind, 'Text') },
  };
}

const contractFailure = (kind: string, message: string) => ({ contained: `nó "${kind}" falhou: ${message}` });

/** A map primitive that shows what it was handed. */
const testMap = ({ center, zoom }: { center?: unknown; zoom?: unknown }) => <div data-center={JSON.stringify(center)} data-zoom={String(zoom)} />;

/** A badge's host: a service that would answer, and the station offline, so nothing is asked while the table runs. */
const badgeHost: Partial<SchemaContext> = {
  online: false,
  services: () => ({ get: () => Promise.resolve([]), request: () => Promise.resolve(undefined) }),
};

/** A data-source's host: the station offline and no stored copy, so the offline branch draws at once. */
const offlineSource: Partial<SchemaContext> = { ...badgeHost };
const sourceNode = (extra: Partial<SchemaNode> = {}): SchemaNode => ({
  type: 'data-source',
  serviceId: 'catalog',
  endpoint: '/produtos',
  cache: false,
  cacheJustification: 'preço do momento',
  children: [{ type: 'text', value: '$data.total' }],
  empty: [{ type: 'button', label: 'Voltar', path: '/' }],
  offline: [{ type: 'button', label: 'Sem rede', action: 'retry' }],
  error: [{ type: 'button', label: 'Erro', action: 'retry' }],
  ...extra,
});
const retryOnly = { type: 'action', label: 'Atualizar', then: [{ refetch: 'produtos' }] } as SchemaNode;

/** Every registered kind with its four faults; a kind registered without a row fails the table. */
const FAULTS: Record<string, Record<Fault, FaultCase>> = {
  stack: containerFaults('stack'),
  box: containerFaults('box'),
  nav: containerFaults('nav'),
  text: textFaults('text'),
  title: textFaults('title'),
  heading: textFaults('heading'),
  paragraph: textFaults('paragraph'),
  image: {
    unknownKey: { node: { type: 'image', src: 'a.png', legenda: 'x' }, outcome: { sameAs: { type: 'image', src: 'a.png' } } },
    throwingRenderer: { node: { type: 'image', src: 'a.png' }, throwing: ['Image'], outcome: mountFailure('image') },
    badReference: {
      node: { type: 'image', src: 'a.png', radius: '$data.formato' },
      outcome: { contained: `nó "image" falhou: nó 'image' com 'radius' inválido (esperado number, veio "moeda"). O contrato é { type: 'image', radius: <number> }.` },
    },
    missingRequired: { node: { type: 'image', src: 'a.png' }, without: ['Image'], outcome: missingPrimitive('image', 'Image') },
  },
  divider: containerFaults('divider'),
  spacer: containerFaults('spacer'),
  icon: {
    unknownKey: { node: { type: 'icon', name: 'plus', espessura: 3 }, outcome: { sameAs: { type: 'icon', name: 'plus' } } },
    throwingRenderer: { node: { type: 'icon', name: 'plus' }, throwing: ['SvgIcon'], outcome: mountFailure('icon') },
    badReference: { node: { type: 'icon', name: 'plus', size: '$data.nada', color: '$nada.cor' }, outcome: { sameAs: { type: 'icon', name: 'plus', color: '$nada.cor' } } },
    // Without a vector primitive the host simply has no icons: nothing is drawn and nothing fails.
    missingRequired: { node: { type: 'icon', name: 'plus' }, without: ['SvgIcon'], outcome: { sameAs: null } },
  },
  field: {
    unknownKey: { node: { type: 'field', name: 'nome', label: 'Nome', mascara: '999' }, outcome: { sameAs: { type: 'field', name: 'nome', label: 'Nome' } } },
    throwingRenderer: { node: { type: 'field', name: 'nome' }, throwing: ['Input'], outcome: mountFailure('field') },
    badReference: { node: { type: 'field', name: '$data.nada' }, outcome: { sameAs: { type: 'field' } } },
    missingRequired: { node: { type: 'field', name: 'nome' }, without: ['Input'], outcome: missingPrimitive('field', 'Input') },
  },
  disclosure: {
    unknownKey: { node: { type: 'disclosure', label: 'Mais', animacao: 'x' }, outcome: { sameAs: { type: 'disclosure', label: 'Mais' } } },
    throwingRenderer: { node: { type: 'disclosure', label: 'Mais' }, throwing: ['View'], outcome: mountFailure('disclosure') },
    badReference: { node: { type: 'disclosure', label: '$data.nada' }, outcome: { sameAs: { type: 'disclosure' } } },
    // Without a view there is nothing to open: the node draws nothing.
    missingRequired: { node: { type: 'disclosure', label: 'Mais' }, without: ['View'], outcome: { sameAs: null } },
  },
  collection: {
    unknownKey: { node: { type: 'collection', items: [{ label: 'a' }], ordem: 'asc' }, outcome: { sameAs: { type: 'collection', items: [{ label: 'a' }] } } },
    throwingRenderer: { node: { type: 'collection', items: [{ label: 'a' }] }, throwing: ['View'], outcome: mountFailure('collection') },
    badReference: {
      node: { type: 'collection', source: '$data.formato' },
      outcome: contractFailure('collection', `nó 'collection' com fonte que não é lista (string); a referência "$data.formato" aponta para o lugar errado.`),
    },
    missingRequired: {
      node: { type: 'collection', itemTemplate: [{ type: 'text', value: '$item.label' }] },
      outcome: contractFailure(
        'collection',
        "nó 'collection' sem 'items' nem 'source'. O contrato é { items: [...] } ou { source: '$data.caminho' } — coleção sem fonte é lista vazia silenciosa.",
      ),
    },
  },
  'badge-fetch': {
    unknownKey: {
      node: { type: 'badge-fetch', serviceId: 'avisos', endpoint: '/nao-lidos', label: 'Avisos', som: true },
      context: badgeHost,
      outcome: { sameAs: { type: 'badge-fetch', serviceId: 'avisos', endpoint: '/nao-lidos', label: 'Avisos' } },
    },
    throwingRenderer: { node: { type: 'badge-fetch', serviceId: 'avisos', endpoint: '/nao-lidos' }, context: badgeHost, throwing: ['View'], outcome: mountFailure('badge-fetch') },
    badReference: {
      node: { type: 'badge-fetch', serviceId: 'avisos', endpoint: '/nao-lidos', pollMs: '$data.formato' },
      context: badgeHost,
      outcome: contractFailure(
        'badge-fetch',
        `nó 'badge-fetch' com 'pollMs' inválido (recebido "moeda") — precisa ser um número > 0 (milissegundos entre revalidações) ou ficar ausente.`,
      ),
    },
    missingRequired: {
      node: { type: 'badge-fetch', serviceId: 'avisos' },
      context: badgeHost,
      outcome: contractFailure(
        'badge-fetch',
        `nó 'badge-fetch' requer 'serviceId' e 'endpoint' (node={"type":"badge-fetch","serviceId":"avisos"}). Contrato: { type: 'badge-fetch', serviceId: 'notifications', endpoint: '/api/notifications/unread' }.`,
      ),
    },
  },
  map: {
    unknownKey: {
      node: { type: 'map', center: { lat: 1, lng: 2 }, zoom: 3, camadas: ['x'] },
      lent: { Map: testMap },
      outcome: { sameAs: { type: 'map', center: { lat: 1, lng: 2 }, zoom: 3 } },
    },
    // A map that breaks while mounting gives way to its declared fallback.
    throwingRenderer: {
      node: { type: 'map', center: { lat: 1, lng: 2 }, zoom: 3, fallback: [{ type: 'text', value: 'sem mapa' }] },
      throwing: ['Map'],
      outcome: { contained: 'nó "map" falhou ao montar: primitiva quebrou — usando node.fallback declarado.' },
    },
    badReference: {
      node: { type: 'map', center: { lat: 1, lng: 2 }, zoom: '$data.formato' },
      lent: { Map: testMap },
      outcome: contractFailure('map', `nó 'map' com 'zoom' inválido (esperado number, veio "moeda").`),
    },
    missingRequired: {
      node: { type: 'map', zoom: 3 },
      lent: { Map: testMap },
      outcome: contractFailure(
        'map',
        "nó 'map' sem 'center' resolvível — o contrato é { type: 'map', center: { lat, lng }, zoom } ou { type: 'map', fit: 'polyline' | 'markers' | 'all', polyline/markers }.",
      ),
    },
  },
  scroll: {
    unknownKey: { node: { type: 'scroll', children: [{ type: 'text', value: 'x' }], inercia: 2 }, outcome: { sameAs: { type: 'scroll', children: [{ type: 'text', value: 'x' }] } } },
    throwingRenderer: { node: { type: 'scroll', pullToRefresh: { refetch: 'lista' } }, throwing: ['ScrollView'], outcome: mountFailure('scroll') },
    badReference: {
      node: { type: 'scroll', pullToRefresh: { refetch: '$data.nada' } },
      outcome: contractFailure(
        'scroll',
        "nó 'scroll' com 'pullToRefresh' sem 'refetch' resolvível — o contrato é { pullToRefresh: { refetch: '<dataSourceId>' } }, o mesmo 'id' que o 'data-source' alvo declara.",
      ),
    },
    missingRequired: { node: { type: 'scroll' }, without: ['ScrollView'], outcome: missingPrimitive('scroll', 'ScrollView') },
  },
  button: {
    unknownKey: { node: { type: 'button', label: 'Salvar', path: '/a', tremer: true }, outcome: { sameAs: { type: 'button', label: 'Salvar', path: '/a' } } },
    throwingRenderer: { node: { type: 'button', label: 'Salvar' }, throwing: ['Button'], outcome: mountFailure('button') },
    badReference: { node: { type: 'button', label: '$data.nada', path: '$nada.x' }, outcome: { sameAs: { type: 'button', path: '$nada.x' } } },
    missingRequired: { node: { type: 'button', label: 'Salvar' }, without: ['Button'], outcome: missingPrimitive('button', 'Button') },
  },
  action: {
    unknownKey: { node: { ...retryOnly, vibrar: true }, outcome: { sameAs: retryOnly } },
    throwingRenderer: { node: retryOnly, throwing: ['Button'], outcome: mountFailure('action') },
    badReference: {
      node: { type: 'action', serviceId: 'vendas', method: 'POST', endpoint: '/pedidos/$item.id', label: 'Vender' },
      context: badgeHost,
      outcome: contractFailure(
        'action',
        `nó 'action' com 'endpoint' contendo referência '$' não resolvida — o host não injetou a raiz usada (endpoint="/pedidos/$item.id"). Mutação abortada: nunca sai com placeholder cru na URL.`,
      ),
    },
    missingRequired: {
      node: { type: 'action', label: 'Nada' },
      outcome: contractFailure(
        'action',
        `nó 'action' sem 'serviceId'/'method'/'endpoint' precisa de 'then' com ao menos um passo (node={"type":"action","label":"Nada"}). Contrato da AÇÃO LOCAL: { type: 'action', then: [{ refetch: '<id da fonte>' }] } — um botão que não muta nada e não faz nada é um botão morto, e um botão morto num estado de erro é uma tela sem saída.`,
      ),
    },
  },
  'data-source': {
    unknownKey: { node: sourceNode({ prioridade: 'alta' }), context: offlineSource, outcome: { sameAs: sourceNode() } },
    throwingRenderer: { node: sourceNode(), context: offlineSource, throwing: ['View'], outcome: mountFailure('data-source') },
    badReference: {
      node: sourceNode({ endpoint: '$data.nada' }),
      context: offlineSource,
      outcome: contractFailure(
        'data-source',
        "nó 'data-source' com contrato incompleto — faltam: endpoint. Contrato: { type: 'data-source', serviceId, endpoint, children: [...], offline: [...], empty: [...] } ('offline' e 'empty' são OBRIGATÓRIOS: uma tela que só desenha depois da rede não pode virar tela vazia sem rede, e uma busca bem-sucedida sem resultado precisa de um estado próprio, não a lista vazia calada).",
      ),
    },
    missingRequired: {
      node: sourceNode({ offline: [] }),
      context: offlineSource,
      outcome: contractFailure(
        'data-source',
        "nó 'data-source' com contrato incompleto — faltam: offline. Contrato: { type: 'data-source', serviceId, endpoint, children: [...], offline: [...], empty: [...] } ('offline' e 'empty' são OBRIGATÓRIOS: uma tela que só desenha depois da rede não pode virar tela vazia sem rede, e uma busca bem-sucedida sem resultado precisa de um estado próprio, não a lista vazia calada).",
      ),
    },
  },
  'search-field': {
    unknownKey: { node: { type: 'search-field', param: 'q', historico: true }, outcome: { sameAs: { type: 'search-field', param: 'q' } } },
    throwingRenderer: { node: { type: 'search-field', param: 'q' }, throwing: ['Input'], outcome: mountFailure('search-field') },
    badReference: {
      node: { type: 'search-field', param: 'q', debounceMs: '$data.formato' },
      outcome: contractFailure('search-field', `nó 'search-field': 'debounceMs' precisa ser numérico (recebido "moeda").`),
    },
    missingRequired: {
      node: { type: 'search-field', placeholder: 'Buscar' },
      outcome: contractFailure(
        'search-field',
        `nó 'search-field' sem 'param' resolvível (node={"type":"search-field","placeholder":"Buscar"}). Contrato: { type: 'search-field', param: 'q' }.`,
      ),
    },
  },
};

function Throwing(): never {
  throw new Error('primitiva quebrou');
}

function platformFor(fault: FaultCase): SchemaPlatform {
  const platform: SchemaPlatform = { ...testWebPrimitives, ...fault.lent };
  for (const name of fault.without ?? []) delete platform[name];
  for (const name of fault.throwing ?? []) platform[name] = Throwing;
  return platform;
}

let errors: MockInstance<(...args: unknown[]) => void>;
beforeEach(() => {
  errors = vi.spyOn(console, 'error').mockImplementation(() => undefined);
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
});
afterEach(() => vi.restoreAllMocks());

function libraryErrors(): string[] {
  return errors.mock.calls.map((call) => String(call[0])).filter((line) => line.startsWith('[@mfe/schema]'));
}

const rows = Object.entries(FAULTS).flatMap(([kind, faults]) =>
  (Object.entries(faults) as Array<[Fault, FaultCase]>).map(([fault, entry]) => ({ label: `${kind}: ${fault}`, kind, fault, entry })),
);

describe('fault injection', () => {
  it('has the four faults for every registered kind', () => {
    expect(Object.keys(FAULTS).sort()).toEqual(listSchemaNodeTypes().sort());
  });

  it.each(rows)('$label', ({ entry }) => {
    const ctx = testContext({ platform: platformFor(entry), bindings: { data: { formato: 'moeda' } }, ...entry.context });
    // Siblings draw with a primitive the fault leaves alone.
    const touched = [...(entry.without ?? []), ...(entry.throwing ?? [])];
    const sibling = (label: string): SchemaNode =>
      touched.includes('Text') ? { type: 'image', src: `${label}.png`, alt: label } : { type: 'text', value: label };
    const drawn = renderDocument([sibling('antes'), entry.node, sibling('depois')], ctx);

    const label = (element: Element | null) => element?.getAttribute('alt') ?? element?.textContent;
    expect([label(drawn.firstElementChild), label(drawn.lastElementChild)]).toEqual(['antes', 'depois']);
    if ('contained' in entry.outcome) {
      expect(libraryErrors()).toEqual([`[@mfe/schema] ${entry.outcome.contained}`]);
    } else {
      expect(libraryErrors()).toEqual([]);
      const faulty = renderDocument([entry.node], ctx).innerHTML;
      expect(faulty).toBe(entry.outcome.sameAs === null ? '' : renderDocument([entry.outcome.sameAs], ctx).innerHTML);
    }
  });
});
