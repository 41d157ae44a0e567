import {
  coerceFieldValue,
  getFieldValidator,
  matchesVisibleIf,
  pathParamNames,
  type FunctionalConfig,
  type FunctionalFieldDefinition,
} from '@mfe/functional-runtime';

type Draft = Record<string, unknown>;

/** Whether a field exists in the form for this draft (its `visibleIf`). */
export function isFieldVisible(field: Pick<FunctionalFieldDefinition, 'visibleIf'>, draft: Draft | null | undefined): boolean {
  return matchesVisibleIf(field.visibleIf, draft);
}

/** Null, undefined, "", or a record whose every value is empty (the empty record too). Lists, numbers and booleans are values. */
export function isEmptyDraftValue(value: unknown): boolean {
  if (value === null || value === undefined || value === '') return true;
  if (typeof value !== 'object' || Array.isArray(value)) return false;
  return Object.values(value).every(isEmptyDraftValue);
}

function submittedValue(field: FunctionalFieldDefinition, raw: unknown): unknown {
  const validator = field.validator ? getFieldValidator(field.validator) : undefined;
  const sanitized = validator?.sanitize ? validator.sanitize(raw) : raw;
  return coerceFieldValue(field, sanitized);
}

function isRecordValue(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

/**
 * The body of a submit: one entry per visible field (sanitised by its validator, then coerced by
 * its type), and one list of {typeCode, value} per `submitAs` container. A hidden field never
 * travels, whatever the draft holds; a record value with nothing in it is left out.
 */
export function buildSubmitPayload(config: Pick<FunctionalConfig, 'fields'>, draft: Draft): Draft {
  const payload: Draft = {};
  const containers = new Map<string, { typeCode: string; value: unknown }[]>();
  for (const field of config.fields) {
    if (!isFieldVisible(field, draft)) continue;
    const value = submittedValue(field, draft[field.key]);
    if (field.submitAs) {
      const items = containers.get(field.submitAs.container) ?? [];
      items.push({ typeCode: field.submitAs.typeCode ?? field.validator ?? field.key, value });
      containers.set(field.submitAs.container, items);
    } else if (!(isRecordValue(value) && isEmptyDraftValue(value))) {
      payload[field.key] = value;
    }
  }
  for (const [container, items] of containers) payload[container] = items;
  return payload;
}

/** The submit payload without its empty entries. */
export function buildCoercedDraft(config: Pick<FunctionalConfig, 'fields'>, draft: Draft): Draft {
  return Object.fromEntries(Object.entries(buildSubmitPayload(config, draft)).filter(([, value]) => !isEmptyDraftValue(value)));
}

/**
 * The payload with the operation's path parameters it lacks taken from the draft: a route id kept
 * in the draft but left out of the payload still fills the path. The payload is never mutated.
 */
export function mergeOperationPathParams(path: string | undefined, payload: Draft, draft: Draft): Draft {
  if (!path) return payload;
  let merged = payload;
  for (const name of pathParamNames(path)) {
    if (merged[name] !== undefined || draft[name] === undefined) continue;
    if (merged === payload) merged = { ...payload };
    merged[name] = draft[name];
  }
  return merged;
}
