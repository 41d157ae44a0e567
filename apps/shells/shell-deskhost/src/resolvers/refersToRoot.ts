import { isPlainObject } from '@mfe/interface';
import type { ReferenceRoot } from './referenceSyntax';

/**
 * Whether some text in `value` (to any depth of lists and plain objects) mentions the reference
 * root `root` ("$outbox", "$outbox.pending", "… $outbox.failed …"). It may answer true for a text
 * that only looks like one; it never answers false for a value that reads the root.
 *
 * @example
 * refersToRoot({ queue: { pending: '$outbox.pending' } }, 'outbox'); // true
 */
export function refersToRoot(value: unknown, root: ReferenceRoot): boolean {
  const mention = `$${root}`;
  const visit = (member: unknown): boolean => {
    if (typeof member === 'string') return member.includes(mention);
    if (Array.isArray(member)) return member.some(visit);
    if (isPlainObject(member)) return Object.values(member).some(visit);
    return false;
  };
  return visit(value);
}
