import { readdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { afterAll, beforeAll, describe, expect, it, vi } from 'vitest';
import '../kinds/registerCoreSchemaNodes';
import type { SchemaContext } from '../model/schemaTypes';
import { collectDeclaredNodeTypes } from '../diagnostics/vocabulary';
import { listSchemaNodeTypes } from '../nodeRegistry';
import { REFERENCE_ROOTS } from '../resolve/references';
import { answeringServices, type ServiceAnswers } from './answeringServices';
import { outline, renderDocument, testContext, type Outline } from './renderDocument';

/**
 * The shared corpus: JSON files of schema documents, each with the context they render in and the
 * text and structure they must draw. Every kind of the library and every reference form appears in
 * it; kinds added later join with their own files.
 */
/** A context as JSON writes it: services are answers per service and endpoint. */
type CorpusContext = Omit<Partial<SchemaContext>, 'services'> & { services?: ServiceAnswers };

interface CorpusCase {
  name: string;
  context?: CorpusContext;
  document: unknown[];
  text: string;
  structure?: Outline[];
}

interface CorpusFile {
  context?: CorpusContext;
  cases: CorpusCase[];
}

const corpusDir = path.join(path.dirname(fileURLToPath(import.meta.url)), 'corpus');
const files = readdirSync(corpusDir)
  .filter((name) => name.endsWith('.json'))
  .sort()
  .map((name) => ({ name, corpus: JSON.parse(readFileSync(path.join(corpusDir, name), 'utf8')) as CorpusFile }));

const table = files.flatMap(({ name, corpus }) =>
  corpus.cases.map((entry) => ({ label: `${name}: ${entry.name}`, entry, context: { ...corpus.context, ...entry.context } })),
);

describe('schema document corpus', () => {
  // Failures and icon warnings are part of what some documents exercise; the console stays quiet.
  beforeAll(() => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
  });
  afterAll(() => vi.restoreAllMocks());

  it.each(table)('$label', ({ entry, context }) => {
    const { services, ...rest } = context;
    const container = renderDocument(entry.document, testContext(services ? { ...rest, services: answeringServices(services) } : rest));
    expect(container.textContent).toBe(entry.text);
    if (entry.structure) expect(outline(container)).toEqual(entry.structure);
  });

  it('covers every registered kind', () => {
    const used = new Set(table.flatMap(({ entry }) => collectDeclaredNodeTypes(entry.document)));
    expect(listSchemaNodeTypes().filter((type) => !used.has(type))).toEqual([]);
  });

  it('covers every reference root, interpolation and embedded references', () => {
    const texts = JSON.stringify(table.map(({ entry }) => entry.document));
    expect(REFERENCE_ROOTS.filter((root) => !new RegExp(`"\\$${root}[."]`).test(texts))).toEqual([]);
    expect(texts).toMatch(/\$\{[a-z]+\.[a-z]+\}/);
    expect(texts).toMatch(/\$\{[a-z]+\}/);
    expect(texts).toMatch(/"[^"$]+\$theme\.[a-z.]+"/);
  });
});
