import { isPlainObject } from '@mfe/interface';
import type { ReactNode } from 'react';
import { errorMessage } from '../diagnostics/errorMessage';
import { linkPress } from '../interaction/linkPress';
import { pickTextStyle } from '../interaction/pickTextStyle';
import type { SchemaContext, SchemaNode } from '../model/schemaTypes';
import type { SchemaNodeRenderer } from '../nodeRegistry';
import { resolveParams, resolvePath, resolveStyle, resolveText } from '../resolve/derivedResolvers';
import { member, nodeStyle, requirePrimitive } from './nodeMembers';

type ScopeAction = (params?: Record<string, unknown>) => unknown;

function scopeAction(ctx: SchemaContext, name: string | undefined): ScopeAction | undefined {
  const actions = ctx.bindings?.actions;
  return name !== undefined && actions && Object.hasOwn(actions, name) ? actions[name] : undefined;
}

function toastFailure(ctx: SchemaContext, error: unknown): void {
  ctx.pushToast?.({ level: 'error', message: errorMessage(error) });
}

/** Runs `work` after the declared question is answered yes; failures become error toasts. */
function afterConfirmation(ctx: SchemaContext, message: string | undefined, work: () => unknown): void {
  void (async () => {
    try {
      if (message) {
        if (!ctx.confirm) {
          throw new Error(
            "nó 'button': 'confirm' declarado sem 'ctx.confirm' — o host não injetou o mecanismo de confirmação ('SchemaContext.confirm', ver `types`); sem ele o botão não tem como pedir confirmação.",
          );
        }
        if (!(await ctx.confirm(message))) return;
      }
      await work();
    } catch (error) {
      toastFailure(ctx, error);
    }
  })();
}

/** The `icon` member as an icon node: a glyph name, or an icon record; `iconStyle` becomes its style. */
function iconNode(raw: unknown, style: unknown): SchemaNode | undefined {
  const styled = isPlainObject(style) ? { style } : {};
  if (typeof raw === 'string' && raw !== '') return { type: 'icon', name: raw, ...styled };
  if (isPlainObject(raw)) return { ...raw, type: 'icon', ...styled };
  return undefined;
}

/**
 * `button`: runs a named action through a fixed order of channels — an action an ancestor lends
 * its subtree, then a global action, then the host's action channel — or follows a path through
 * the link policy.
 */
export const renderButton: SchemaNodeRenderer = (node, ctx, renderChildren, key) => {
  const action = resolveText(member(node, 'action'), ctx) || undefined;
  const path = resolvePath(member(node, 'path'), ctx);
  const pending = ctx.bindings?.pending === true;
  const label = resolveText(member(node, pending && member(node, 'loadingLabel') !== undefined ? 'loadingLabel' : 'label'), ctx);
  const confirmMessage = resolveText(member(node, 'confirm'), ctx) || undefined;
  const scoped = scopeAction(ctx, action) !== undefined;
  const global = !scoped && action !== undefined && ctx.globalActions?.has(action) === true;
  if (confirmMessage && !scoped && !global) {
    throw new Error(
      `nó 'button': 'confirm' declarado mas 'action' (${JSON.stringify(action) ?? 'undefined'}) não resolve para uma ação de ESCOPO ('ctx.bindings.actions', publicada por um nó ancestral como 'geo-track') nem para uma ação GLOBAL conhecida ('ctx.globalActions') — 'confirm' só vale para essas; botão de navegação ('path') ou de ação do host ('runAction') não pode declarar 'confirm'.`,
    );
  }
  const Button = requirePrimitive(ctx, 'button', 'Button');
  const style = nodeStyle(node, ctx);

  let onPress: (() => void) | undefined;
  if (action !== undefined) {
    onPress = () => {
      // Looked up again at press time: the ancestor may have lent a newer function since.
      const now = scopeAction(ctx, action);
      if (now) afterConfirmation(ctx, confirmMessage, () => now());
      else if (global) afterConfirmation(ctx, confirmMessage, () => ctx.globalActions!.dispatch(action, resolveParams(member(node, 'params'), ctx)));
      else ctx.bindings?.runAction?.(action);
    };
  } else {
    onPress = linkPress(ctx, path);
  }

  const icon = iconNode(member(node, 'icon'), member(node, 'iconStyle'));
  const children = member(node, 'children');
  const Text = ctx.platform.Text;
  let caption: ReactNode = null;
  if (Array.isArray(children) && children.length > 0) caption = renderChildren(children, `${key}-children`);
  else if (label !== undefined) {
    caption = Text ? <Text style={{ ...pickTextStyle(style ?? {}), ...resolveStyle(member(node, 'textStyle'), ctx) }}>{label}</Text> : label;
  }
  return (
    <Button key={key} style={style} disabled={pending} onPress={onPress}>
      {icon ? renderChildren([icon], `${key}-icon`) : null}
      {caption}
    </Button>
  );
};
