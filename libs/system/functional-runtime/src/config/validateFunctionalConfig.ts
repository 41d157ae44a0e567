import type { FunctionalConfig } from './functionalConfig';

const METHODS = new Set(['GET', 'POST', 'PATCH', 'PUT', 'DELETE']);
const REQUIRED_TEXTS = ['domain', 'displayName', 'serviceId', 'primaryKey'] as const;
const FIELD_TEXTS = ['key', 'label', 'type'] as const;

function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

function isText(value: unknown): value is string {
  return typeof value === 'string' && value.trim() !== '';
}

/**
 * Checks the members the runtime relies on, so that a malformed document fails once, where it
 * is loaded, with what to fix, instead of deep inside a screen. Unknown members are kept.
 */
export function validateFunctionalConfig(document: unknown, source: string): FunctionalConfig {
  const fail = (problem: string): never => {
    throw new Error(`[functional-config] ${source}: ${problem}`);
  };
  if (!isRecord(document)) return fail('o documento precisa ser um objeto JSON.');
  for (const key of REQUIRED_TEXTS) {
    if (!isText(document[key])) fail(`'${key}' precisa ser um texto não vazio.`);
  }
  if (document.singleton !== undefined && typeof document.singleton !== 'boolean') fail("'singleton' precisa ser booleano.");

  const fields = document.fields;
  if (!Array.isArray(fields)) return fail("'fields' precisa ser uma lista.");
  const keys = new Set<string>();
  fields.forEach((field, index) => {
    if (!isRecord(field)) return fail(`fields[${index}] precisa ser um objeto.`);
    for (const key of FIELD_TEXTS) {
      if (!isText(field[key])) fail(`fields[${index}].${key} precisa ser um texto não vazio.`);
    }
    if (keys.has(field.key as string)) fail(`fields[${index}]: a chave '${field.key as string}' aparece mais de uma vez.`);
    keys.add(field.key as string);
    if (field.path !== undefined && !isText(field.path)) fail(`fields[${index}].path precisa ser um JSONPath em texto.`);
    if (field.validators !== undefined) {
      if (!Array.isArray(field.validators)) fail(`fields[${index}].validators precisa ser uma lista.`);
      (field.validators as unknown[]).forEach((entry, position) => {
        if (!isRecord(entry) || !isText(entry.type)) fail(`fields[${index}].validators[${position}] precisa declarar 'type'.`);
      });
    }
  });

  const operations = document.operations;
  if (!isRecord(operations)) return fail("'operations' precisa ser um objeto (id da operation → operation).");
  for (const [id, operation] of Object.entries(operations)) {
    if (!isRecord(operation)) fail(`operations.${id} precisa ser um objeto.`);
    const { method, path, queryParams, defaultParams } = operation as Record<string, unknown>;
    if (typeof method !== 'string' || !METHODS.has(method)) {
      fail(`operations.${id}.method ${JSON.stringify(method)} inválido — aceita GET, POST, PATCH, PUT ou DELETE.`);
    }
    if (!isText(path)) fail(`operations.${id}.path precisa ser um texto não vazio.`);
    if (queryParams !== undefined && (!isRecord(queryParams) || !Object.values(queryParams).every((hint) => typeof hint === 'string'))) {
      fail(`operations.${id}.queryParams precisa mapear nome na URL → nome do parâmetro (texto).`);
    }
    if (defaultParams !== undefined && !isRecord(defaultParams)) fail(`operations.${id}.defaultParams precisa ser um objeto.`);
  }
  return document as FunctionalConfig;
}
