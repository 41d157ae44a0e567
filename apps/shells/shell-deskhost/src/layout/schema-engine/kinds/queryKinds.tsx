import { usePlatform } from '@mfe/interface';
import { useEffect, useMemo, useState } from 'react';
import { useLocation, useNavigate } from 'react-router-dom';
import { resolveStyle } from '../../../resolvers/resolveStyle';
import { resolveNumber, resolveText, resolveValue } from '../../../resolvers/resolveValue';
import { jsonText } from '../../../resolvers/textForm';
import { useNodeInteraction } from '../interaction/useNodeInteraction';
import { LinkedContent } from '../LinkedContent';
import type { NodeProps, SchemaNodeDefinition } from '../nodeKindTypes';
import { QueryDraftContext, useQueryDraft, type QueryDraft } from '../query/queryDraftContext';
import { applyQueryOperations, readQueryOperations } from '../query/queryOperations';
import { copyQueryState, formatQueryState, parseQueryState, type QueryState } from '../query/queryState';
import { displayText } from './displayText';

const shown = (node: Record<string, unknown>) => jsonText(node).slice(0, 160);

/** The URL query as a query state, re-read only when the query string changes. */
function useUrlQuery(): { pathname: string; search: string; state: QueryState } {
  const { pathname, search } = useLocation();
  const state = useMemo(() => parseQueryState(search), [search]);
  return { pathname, search, state };
}

/** A draft of the URL query, started from the URL and started again whenever the URL query changes. */
function QueryDraftNode({ input }: NodeProps) {
  const { node, key, children, renderNodes } = input;
  const { search, state: urlState } = useUrlQuery();
  const [draft, setDraft] = useState<{ search: string; state: QueryState }>(() => ({ search, state: urlState }));
  const current = draft.search === search ? draft.state : urlState;
  if (draft.search !== search) setDraft({ search, state: urlState });
  const value = useMemo<QueryDraft>(() => ({ state: current, update: (next) => setDraft({ search, state: next }) }), [current, search]);
  if (children.length === 0) {
    throw new Error(
      `[SchemaSlot] nó 'query-draft' sem 'children' (node=${shown(node)}). Rascunho sem controle dentro não acumula nada — o painel provavelmente foi declarado ao lado, não dentro.`,
    );
  }
  return <QueryDraftContext.Provider value={value}>{renderNodes(children, key)}</QueryDraftContext.Provider>;
}

/**
 * A control that changes the query: inside a draft (without `apply`) a button that edits the
 * draft; otherwise a link to the current path with the changed URL query, or, with `apply`, the
 * draft's query.
 */
function QueryLinkNode({ input }: NodeProps) {
  const { Button } = usePlatform();
  const draft = useQueryDraft();
  const { pathname, state } = useUrlQuery();
  const { style, handlers } = useNodeInteraction(input);
  const { node, context, key, children, renderNodes } = input;
  const operations = readQueryOperations(node, 'query-link', context);
  if (operations.apply && !draft) {
    throw new Error(
      `[SchemaSlot] nó 'query-link' com 'apply: true' fora de um 'query-draft' (node=${shown(node)}). Não existe rascunho para aplicar — em modo \`live\` cada controle já navega sozinho.`,
    );
  }
  const pressed = resolveValue(node.pressed, context);
  const a11y = {
    'aria-label': resolveText(node.ariaLabel, context),
    'aria-pressed': typeof pressed === 'boolean' ? pressed : undefined,
  };
  const content = children.length > 0 ? renderNodes(children, key) : displayText(node.label, context);
  if (draft && !operations.apply) {
    return (
      <Button style={style} {...handlers} {...a11y} onPress={() => draft.update(applyQueryOperations(draft.state, operations))}>
        {content}
      </Button>
    );
  }
  const next = applyQueryOperations(draft ? draft.state : state, operations);
  const link = (
    <LinkedContent target={`${pathname}${formatQueryState(next)}`} style={style} activeStyle={undefined} exact attributes={a11y}>
      {content}
    </LinkedContent>
  );
  return handlers ? (
    <span style={{ display: 'contents' }} {...handlers}>
      {link}
    </span>
  ) : (
    link
  );
}

function firstValue(state: QueryState, param: string): string {
  return state.get(param)?.[0] ?? '';
}

/** Two number fields for a range and the button that applies them to the draft or the URL. */
function QueryRangeNode({ input }: NodeProps) {
  const { Button, Input, Text, View } = usePlatform();
  const draft = useQueryDraft();
  const navigate = useNavigate();
  const { pathname, state: urlState } = useUrlQuery();
  const { node, context, style } = input;
  const minParam = resolveText(node.minParam, context);
  const maxParam = resolveText(node.maxParam, context);
  const labels = [node.minLabel, node.maxLabel, node.applyLabel].map((label) => displayText(label, context));
  const source = draft ? draft.state : urlState;
  const minStart = minParam === undefined ? '' : firstValue(source, minParam);
  const maxStart = maxParam === undefined ? '' : firstValue(source, maxParam);
  const [fields, setFields] = useState({ min: minStart, max: maxStart });
  useEffect(() => setFields({ min: minStart, max: maxStart }), [minStart, maxStart]);
  if (minParam === undefined || maxParam === undefined || labels.some((label) => label === undefined || label === '')) {
    throw new Error(
      `[SchemaSlot] nó 'query-range' requer 'minParam', 'maxParam', 'minLabel', 'maxLabel' e 'applyLabel' (node=${shown(node)}). Rótulo é copy do tenant, nunca default do shell.`,
    );
  }
  const [minLabel, maxLabel, applyLabel] = labels as string[];
  const apply = () => {
    const next = copyQueryState(source);
    const put = (param: string, text: string) => (text.trim() === '' ? next.delete(param) : next.set(param, [text.trim()]));
    put(minParam, fields.min);
    put(maxParam, fields.max);
    if (draft) draft.update(next);
    else void navigate(`${pathname}${formatQueryState(next)}`);
  };
  const limits = { min: resolveNumber(node.min, context), max: resolveNumber(node.max, context), step: resolveNumber(node.step, context) };
  const field = (which: 'min' | 'max', label: string) => (
    <Text semanticTag="label" style={resolveStyle(node.fieldStyle, context)}>
      <Text style={resolveStyle(node.labelStyle, context)}>{label}</Text>
      <Input
        inputType="number"
        value={fields[which]}
        {...limits}
        style={resolveStyle(node.inputStyle, context)}
        onChangeText={(text) => setFields((was) => ({ ...was, [which]: text }))}
        onKeyDown={(event: { key: string }) => {
          if (event.key === 'Enter') apply();
        }}
      />
    </Text>
  );
  return (
    <View style={style}>
      {field('min', minLabel)}
      {field('max', maxLabel)}
      <Button style={resolveStyle(node.applyStyle, context)} onPress={apply}>
        {applyLabel}
      </Button>
    </View>
  );
}

export const queryDraftKind: SchemaNodeDefinition = { type: 'query-draft', render: (input) => <QueryDraftNode input={input} /> };
export const queryLinkKind: SchemaNodeDefinition = { type: 'query-link', render: (input) => <QueryLinkNode input={input} /> };
export const queryRangeKind: SchemaNodeDefinition = { type: 'query-range', render: (input) => <QueryRangeNode input={input} /> };
