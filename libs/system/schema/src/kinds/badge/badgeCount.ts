import { isDocumentObject, readOwnMember } from '@mfe/interface';

/** Counts only the list items whose `field`, as text, is `equals`. */
export interface BadgeCountWhere {
  field: string;
  equals: string;
}

/** Walks a dot-separated path through records only; the empty path is the whole body. */
function walkRecords(body: unknown, path: string | undefined): unknown {
  if (!path) return body;
  let value = body;
  for (const segment of path.split('.')) {
    if (!isDocumentObject(value)) return undefined;
    value = readOwnMember(value, segment);
  }
  return value;
}

/** The count a badge shows for an answer: a list's length (or its matching items), a number as is, else 0. */
export function badgeCount(body: unknown, countPath: string | undefined, where: BadgeCountWhere | undefined): number {
  const value = walkRecords(body, countPath);
  if (Array.isArray(value)) {
    if (!where) return value.length;
    return value.filter((item) => {
      if (!isDocumentObject(item)) return false;
      const field = readOwnMember(item, where.field);
      return field !== null && field !== undefined && String(field) === where.equals;
    }).length;
  }
  return typeof value === 'number' && Number.isFinite(value) ? value : 0;
}
