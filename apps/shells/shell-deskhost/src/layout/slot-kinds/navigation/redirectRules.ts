import { isPlainObject, readOwnMember, type UserspaceIdentity } from '@mfe/interface';

/** One rule of a role-based redirect. */
export interface RedirectRule {
  toPath: string;
  whenRoles: string[];
  whenRolesOnly: string[];
}

const textsOf = (value: unknown): string[] => (Array.isArray(value) ? value.filter((entry): entry is string => typeof entry === 'string') : []);

/** The usable rules, in order: objects with a non-empty `toPath`; list entries that are not text dropped. */
export function readRedirectRules(rules: unknown): RedirectRule[] {
  if (!Array.isArray(rules)) return [];
  const read: RedirectRule[] = [];
  for (const rule of rules) {
    if (!isPlainObject(rule)) continue;
    const toPath = readOwnMember(rule, 'toPath');
    if (typeof toPath !== 'string' || toPath === '') continue;
    read.push({ toPath, whenRoles: textsOf(readOwnMember(rule, 'whenRoles')), whenRolesOnly: textsOf(readOwnMember(rule, 'whenRolesOnly')) });
  }
  return read;
}

function matches(rule: RedirectRule, roles: readonly string[]): boolean {
  if (rule.whenRolesOnly.length > 0) return roles.length > 0 && roles.every((role) => rule.whenRolesOnly.includes(role));
  if (rule.whenRoles.length > 0) return roles.some((role) => rule.whenRoles.includes(role));
  return false;
}

const PLACEHOLDER = /\$\{attributes\.([^}]*)\}/g;

/**
 * "${attributes.name}" replaced by that attribute, percent-encoded: a value holding "/", "?" or
 * ".." must not change which page the path names. A missing or null attribute becomes empty text.
 */
export function interpolateAttributes(path: string, attributes: UserspaceIdentity['attributes']): string {
  if (!isPlainObject(attributes)) return path;
  return path.replace(PLACEHOLDER, (_whole, name: string) => {
    const value = readOwnMember(attributes, name);
    return value === undefined || value === null ? '' : encodeURIComponent(String(value));
  });
}

/** The target of the first rule the user's roles match, or null when none matches. */
export function redirectTargetFor(rules: readonly RedirectRule[], user: UserspaceIdentity): string | null {
  const roles = textsOf(user.roles);
  const rule = rules.find((candidate) => matches(candidate, roles));
  return rule ? interpolateAttributes(rule.toPath, user.attributes) : null;
}
