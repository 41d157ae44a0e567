/** Exclusive disclosure groups of one schema slot: which ids belong to which group. */
export interface DisclosureGroups {
  join(group: string, id: string, defaultOpen: boolean): () => void;
  /** The other members of the id's group (none when it belongs to no group). */
  siblingsOf(id: string): string[];
}

/**
 * Members join while mounted and leave on unmount; a group disappears with its last member. Two
 * members opening by default would contradict the group's exclusivity: the second one fails.
 */
export function createDisclosureGroups(): DisclosureGroups {
  const groups = new Map<string, Map<string, boolean>>();
  const groupOf = new Map<string, string>();
  return {
    join(group, id, defaultOpen) {
      const members = groups.get(group) ?? new Map<string, boolean>();
      if (defaultOpen && [...members].some(([other, open]) => other !== id && open)) {
        throw new Error(
          `[SchemaSlot] disclosure group '${group}' tem mais de um membro com 'defaultOpen: true'. Grupo é exclusivo por definição (abrir um fecha os irmãos) — deixe defaultOpen em NO MÁXIMO um nó do grupo.`,
        );
      }
      members.set(id, defaultOpen);
      groups.set(group, members);
      groupOf.set(id, group);
      return () => {
        members.delete(id);
        if (groupOf.get(id) === group) groupOf.delete(id);
        if (members.size === 0 && groups.get(group) === members) groups.delete(group);
      };
    },
    siblingsOf(id) {
      const group = groupOf.get(id);
      const members = group === undefined ? undefined : groups.get(group);
      return members ? [...members.keys()].filter((other) => other !== id) : [];
    },
  };
}
