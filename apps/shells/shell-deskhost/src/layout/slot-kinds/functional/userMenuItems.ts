import type { UserspaceIdentity } from '@mfe/interface';
import { isRecord } from '../../../resolvers/jsonReaders';
import { jsonText } from '../../../resolvers/textForm';

/** What an item asks before it acts. */
export interface UserMenuConfirm {
  title?: string;
  message: string;
  confirmLabel?: string;
  cancelLabel?: string;
}

/** One entry of the account menu: a path to open, or the end of the session. */
export type UserMenuItem = { label: string; icon?: string; confirm?: UserMenuConfirm } & ({ path: string } | { action: 'logout' });

export type UserMenuVariant = 'badge' | 'inline';

function clip(value: unknown): string {
  return jsonText(value).slice(0, 120);
}

function nonEmpty(value: unknown): value is string {
  return typeof value === 'string' && value !== '';
}

function readConfirm(raw: unknown, index: number): UserMenuConfirm | undefined {
  if (raw === undefined) return undefined;
  if (!isRecord(raw)) {
    throw new Error(
      `[SchemaSlot] nó 'user-menu': items[${index}].confirm precisa ser um objeto { title?, message, confirmLabel?, cancelLabel? } (recebido ${clip(raw)}).`,
    );
  }
  if (!nonEmpty(raw.message)) throw new Error(`[SchemaSlot] nó 'user-menu': items[${index}].confirm sem 'message' (única chave obrigatória).`);
  return {
    message: raw.message,
    ...(nonEmpty(raw.title) ? { title: raw.title } : {}),
    ...(nonEmpty(raw.confirmLabel) ? { confirmLabel: raw.confirmLabel } : {}),
    ...(nonEmpty(raw.cancelLabel) ? { cancelLabel: raw.cancelLabel } : {}),
  };
}

/** The "user-menu" node's `items`, checked; a null or absent list gives none. */
export function readUserMenuItems(raw: unknown): UserMenuItem[] {
  if (raw === null || raw === undefined) return [];
  if (!Array.isArray(raw)) throw new Error(`[SchemaSlot] nó 'user-menu' com 'items' que não é lista (${clip(raw)}).`);
  return raw.map((item, index) => {
    if (isRecord(item) && item.action !== undefined && item.action !== 'logout') {
      throw new Error(
        `[SchemaSlot] nó 'user-menu': items[${index}].action = ${jsonText(item.action)} desconhecido. A única ação do nó é 'logout' (o resto é navegação por 'path').`,
      );
    }
    const valid = isRecord(item) && nonEmpty(item.label) && (item.action === 'logout' || nonEmpty(item.path));
    if (!valid) {
      throw new Error(
        `[SchemaSlot] nó 'user-menu': items[${index}] inválido (${clip(item)}). O contrato é { label, path } para navegar ou { label, action: 'logout' } para encerrar a sessão — 'icon' é opcional.`,
      );
    }
    const confirm = readConfirm(item.confirm, index);
    return {
      label: item.label as string,
      ...(item.action === 'logout' ? { action: 'logout' as const } : { path: item.path as string }),
      ...(nonEmpty(item.icon) ? { icon: item.icon } : {}),
      ...(confirm ? { confirm } : {}),
    };
  });
}

/** The "user-menu" node's `variant`: "badge" when absent. */
export function readUserMenuVariant(raw: unknown): UserMenuVariant {
  if (raw === undefined || raw === null) return 'badge';
  if (raw === 'badge' || raw === 'inline') return raw;
  throw new Error(`[SchemaSlot] nó 'user-menu' com 'variant' desconhecido (${jsonText(raw)}). Aceitos: badge, inline.`);
}

/** The name a user is shown by: name, else e-mail, else id. */
export function userDisplayName(user: UserspaceIdentity): string {
  return [user.name, user.email, user.id].find(nonEmpty) ?? '';
}

/** The first letters of the first two words, words split at blanks, "@", ".", "_" and "-". */
export function userInitials(name: string): string {
  return name
    .split(/[\s@._-]+/)
    .filter((word) => word !== '')
    .slice(0, 2)
    .map((word) => word[0].toUpperCase())
    .join('');
}
