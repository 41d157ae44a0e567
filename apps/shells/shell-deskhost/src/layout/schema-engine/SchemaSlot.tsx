import { useCallback, useMemo, useState } from 'react';
import { resolveChildNodes } from '../../resolvers/resolveValue';
import { useResolverContext } from '../resolver-context/useResolverContext';
import type { WebSlotProps } from '../slots/webSlotProps';
import { createDisclosureGroups } from './disclosureGroups';
import { SchemaEngineContext, type SchemaEngineState } from './engineContext';
import './kinds/registerEngineNodeKinds';
import { renderTopNodes } from './SchemaNodeView';

/**
 * The fallback for every slot pair nothing registered: draws the node list in `props.nodes` with
 * the shell's own schema engine. The slot keeps, for its whole tree, the open flags of its
 * disclosures and the results its nodes publish ("$result").
 *
 * @example
 * // { "component": "promo-strip", "props": { "nodes": [{ "type": "text", "text": "$screen.data.title" }] } }
 */
export function SchemaSlot(props: WebSlotProps) {
  const context = useResolverContext(props);
  const [openFlags, setOpenFlags] = useState<ReadonlyMap<string, boolean>>(() => new Map());
  const [results, setResults] = useState<ReadonlyMap<string, unknown>>(() => new Map());
  const [groups] = useState(createDisclosureGroups);

  const isOpen = useCallback((id: string, fallback: boolean) => openFlags.get(id) ?? fallback, [openFlags]);
  const setOpen = useCallback(
    (id: string, open: boolean) =>
      setOpenFlags((flags) => {
        const next = new Map(flags);
        next.set(id, open);
        // Opening a member of an exclusive group closes the others.
        if (open) for (const sibling of groups.siblingsOf(id)) next.set(sibling, false);
        return next;
      }),
    [groups],
  );
  const publishResult = useCallback((id: string, value: unknown) => setResults((held) => new Map(held).set(id, value)), []);

  const engine = useMemo<SchemaEngineState>(
    () => ({ slotProps: props, context, results, isOpen, setOpen, publishResult, joinDisclosureGroup: groups.join }),
    [props, context, results, isOpen, setOpen, publishResult, groups],
  );
  const nodes = resolveChildNodes(props.config.nodes, context);
  if (nodes.length === 0) return null;
  return <SchemaEngineContext.Provider value={engine}>{renderTopNodes(nodes, 'slot')}</SchemaEngineContext.Provider>;
}
