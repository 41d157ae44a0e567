import { afterEach, beforeEach, describe, expect, it, vi, type MockInstance } from 'vitest';
import '../kinds/registerCoreSchemaNodes';
import type { SchemaNode, SchemaPlatform } from '../model/schemaTypes';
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
};

function Throwing(): never {
  throw new Error('primitiva quebrou');
}

function platformFor(fault: FaultCase): SchemaPlatform {
  const platform: SchemaPlatform = { ...testWebPrimitives };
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
    const ctx = testContext({ platform: platformFor(entry), bindings: { data: { formato: 'moeda' } } });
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
