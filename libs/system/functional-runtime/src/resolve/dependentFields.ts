import type { FunctionalFieldDefinition } from '../config/functionalConfig';

/**
 * The draft patch for a changed field: its new value, and the empty text for every field that
 * depends on it directly or through other fields (`dependsOn`), so choosing another brand clears
 * the model and whatever depends on the model.
 */
export function buildDependentFieldPatch(
  fields: readonly Pick<FunctionalFieldDefinition, 'key' | 'dependsOn'>[],
  changedKey: string,
  value: unknown,
): Record<string, unknown> {
  const dependents = new Map<string, string[]>();
  for (const field of fields) {
    if (typeof field.dependsOn !== 'string') continue;
    dependents.set(field.dependsOn, [...(dependents.get(field.dependsOn) ?? []), field.key]);
  }
  const patch: Record<string, unknown> = { [changedKey]: value };
  const seen = new Set([changedKey]);
  const queue = [changedKey];
  while (queue.length > 0) {
    for (const key of dependents.get(queue.shift() as string) ?? []) {
      if (seen.has(key)) continue;
      seen.add(key);
      patch[key] = '';
      queue.push(key);
    }
  }
  return patch;
}
