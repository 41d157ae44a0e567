/**
 * The outbox subject of a write made on this station: the paired tenant and the operator (or
 * nobody). A write belongs to the tenant it was made for, so a station re-paired to another
 * tenant never drains it under that tenant's session, even when operator ids coincide.
 */
export function stationOutboxSubject(tenantId: string | null, operatorId: string | null): string {
  return JSON.stringify([tenantId, operatorId]);
}

/** The tenant a subject names; undefined when it is not a station subject (older or foreign). */
export function outboxSubjectTenant(subject: unknown): string | null | undefined {
  if (typeof subject !== 'string') return undefined;
  try {
    const parsed: unknown = JSON.parse(subject);
    if (Array.isArray(parsed) && parsed.length === 2 && (typeof parsed[0] === 'string' || parsed[0] === null)) return parsed[0];
  } catch {
    // Not a station subject.
  }
  return undefined;
}
