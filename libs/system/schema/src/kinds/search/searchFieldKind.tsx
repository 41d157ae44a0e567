import { useEffect, useRef, useState, type ReactNode } from 'react';
import { quoteJson } from '../../diagnostics/quoteJson';
import { linkPress } from '../../interaction/linkPress';
import type { SchemaContext, SchemaPrimitive, SchemaStyle } from '../../model/schemaTypes';
import type { SchemaNodeRenderer } from '../../nodeRegistry';
import { resolveNumber, resolveStyle, resolveText } from '../../resolve/derivedResolvers';
import { member, nodeStyle, requirePrimitive } from '../nodeMembers';
import { searchUrl } from './searchUrl';

const DEFAULT_DEBOUNCE_MS = 400;

interface SearchFieldProps {
  ctx: SchemaContext;
  param: string;
  debounceMs: number;
  View: SchemaPrimitive;
  Input: SchemaPrimitive;
  style: SchemaStyle | undefined;
  inputStyle: SchemaStyle | undefined;
  placeholder: string | undefined;
  ariaLabel: string | undefined;
}

function SearchField({ ctx, param, debounceMs, View, Input, style, inputStyle, placeholder, ariaLabel }: SearchFieldProps): ReactNode {
  const query = ctx.location?.query;
  const inUrl = query && Object.hasOwn(query, param) ? query[param] : '';
  const [text, setText] = useState(inUrl);
  const [followed, setFollowed] = useState(inUrl);
  // The value this field last wrote: the URL coming back with it is no change from outside, and
  // must not replace what the user typed meanwhile (nor the blanks the search trims).
  const written = useRef<string | undefined>(undefined);
  if (inUrl !== followed) {
    setFollowed(inUrl);
    if (inUrl !== written.current) setText(inUrl);
  }
  // The timer builds the address from the place the screen is at when it fires.
  const latest = useRef(ctx);
  useEffect(() => {
    latest.current = ctx;
  });
  const timer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  useEffect(() => () => clearTimeout(timer.current), []);

  const onChangeText = (typed: string) => {
    setText(typed);
    clearTimeout(timer.current);
    timer.current = setTimeout(() => {
      const now = latest.current;
      written.current = typed.trim();
      linkPress(now, searchUrl(now.location?.pathname ?? '', now.location?.query ?? {}, param, typed))?.();
    }, debounceMs);
  };
  const labels = ariaLabel === undefined ? {} : { accessibilityLabel: ariaLabel, 'aria-label': ariaLabel };
  return (
    <View style={style}>
      <Input value={text} onChangeText={onChangeText} placeholder={placeholder} style={inputStyle} inputType="text" {...labels} />
    </View>
  );
}

/** `search-field`: free text written, after a pause in typing, into the URL query as `param`. */
export const renderSearchField: SchemaNodeRenderer = (node, ctx, _renderChildren, key) => {
  const param = resolveText(member(node, 'param'), ctx);
  if (!param) {
    throw new Error(`nó 'search-field' sem 'param' resolvível (node=${quoteJson(node, 160)}). Contrato: { type: 'search-field', param: 'q' }.`);
  }
  const debounceMs =
    resolveNumber(
      member(node, 'debounceMs'),
      ctx,
      (value) => `nó 'search-field': 'debounceMs' precisa ser numérico (recebido ${JSON.stringify(value)}).`,
    ) ?? DEFAULT_DEBOUNCE_MS;
  return (
    <SearchField
      key={key}
      ctx={ctx}
      param={param}
      debounceMs={debounceMs}
      View={requirePrimitive(ctx, 'search-field', 'View')}
      Input={requirePrimitive(ctx, 'search-field', 'Input')}
      style={nodeStyle(node, ctx)}
      inputStyle={resolveStyle(member(node, 'inputStyle'), ctx)}
      placeholder={resolveText(member(node, 'placeholder'), ctx)}
      ariaLabel={resolveText(member(node, 'ariaLabel'), ctx)}
    />
  );
};
