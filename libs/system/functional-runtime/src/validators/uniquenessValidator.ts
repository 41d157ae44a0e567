import { trimmedText } from './blankValue';
import type { FieldValidator } from './fieldValidatorRegistry';

function isAvailable(answer: unknown): boolean {
  const record = typeof answer === 'object' && answer !== null ? (answer as Record<string, unknown>) : {};
  if (typeof record.available === 'boolean') return record.available;
  return (record.count ?? 0) === 0;
}

/**
 * A value no other record may hold, asked of the domain's own operation (`operationId`) with
 * {value} — plus {excludeId} while a record is edited, so that its own stored value does not
 * count against it. The answer is {available} or {count}.
 */
export const uniquenessValidator: FieldValidator = {
  typeCode: 'uniqueness',
  validate: () => null,
  async validateAsync(value, context, params) {
    const trimmed = trimmedText(value);
    if (trimmed === '') return null;
    const operationId = params?.operationId;
    if (typeof operationId !== 'string' || operationId === '') return null;
    const args: Record<string, unknown> = { value: trimmed };
    if (context.editedRecordId !== undefined && context.editedRecordId !== '') args.excludeId = context.editedRecordId;
    let answer: unknown;
    try {
      answer = await context.callOperation(operationId, args);
    } catch {
      // A network problem never blocks the user on uniqueness: the back end has the last word.
      return null;
    }
    if (isAvailable(answer ?? {})) return null;
    return typeof params?.message === 'string' && params.message !== '' ? params.message : 'Esse valor já está em uso';
  },
};
