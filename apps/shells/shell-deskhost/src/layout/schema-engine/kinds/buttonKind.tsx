import { classifyLinkTarget, isPlainObject, reportInertLink, usePlatform } from '@mfe/interface';
import { useNavigate } from 'react-router-dom';
import { resolvePath } from '../../../resolvers/resolvePath';
import { resolveStyle } from '../../../resolvers/resolveStyle';
import { resolveText, resolveValue } from '../../../resolvers/resolveValue';
import { pixelLength } from '../icons/pixelLength';
import { isDynamicIconName } from '../icons/resolveIconGlyph';
import { renderIcon } from '../icons/renderIcon';
import { useNodeInteraction } from '../interaction/useNodeInteraction';
import type { NodeProps, SchemaNodeDefinition, SchemaNodeRenderInput } from '../nodeKindTypes';
import { displayText } from './displayText';

const ACTIONS = new Set(['set-theme', 'set-sublayout']);

/** The button's icon: a name, or an object with `name`, `size`, `strokeWidth` and `d`. */
function ButtonIcon({ input }: { input: SchemaNodeRenderInput }) {
  const { Text } = usePlatform();
  const { node, context } = input;
  const icon = resolveValue(node.icon, context);
  const iconStyle = resolveStyle(node.iconStyle, context);
  if (typeof icon === 'string') {
    return <Text style={iconStyle}>{renderIcon(icon, context.theme, iconStyle, {}, { dynamic: isDynamicIconName(node.icon) })}</Text>;
  }
  if (!isPlainObject(icon)) return null;
  const strokeWidth = icon.strokeWidth;
  return (
    <Text style={iconStyle}>
      {renderIcon(
        typeof icon.name === 'string' ? icon.name : '',
        context.theme,
        iconStyle,
        { size: pixelLength(icon.size, 'size'), strokeWidth: typeof strokeWidth === 'number' ? strokeWidth : undefined },
        { inline: icon.d, dynamic: isPlainObject(node.icon) && isDynamicIconName(node.icon.name) },
      )}
    </Text>
  );
}

/**
 * A button: an action ("set-theme", "set-sublayout") runs with its `value`; otherwise a path opens
 * through the link policy (an http(s) address apart from the shell, "#…" in the window, a station
 * path in the router). Without either it has no click handler.
 */
function ButtonNode({ input }: NodeProps) {
  const { Button } = usePlatform();
  const navigate = useNavigate();
  const { style, handlers } = useNodeInteraction(input);
  const { node, context, slotProps, key, children, renderNodes } = input;
  const action = resolveText(node.action, context);
  // Checked while drawing, so that a broken layout shows up at once and stays inside its slot.
  if (action !== undefined && !ACTIONS.has(action)) {
    throw new Error(`[SchemaSlot] nó 'button' com action '${action}' desconhecida. Ações disponíveis: set-theme, set-sublayout — ou use 'path' para navegar.`);
  }
  const rawPath = resolveValue(node.path, context);
  const target = resolvePath(rawPath, slotProps.mfeList, slotProps.screens);
  if (target === undefined && typeof rawPath === 'string' && rawPath !== '') reportInertLink(rawPath);
  const press = () => {
    if (action !== undefined) {
      const value = displayText(node.value, context) ?? '';
      if (action === 'set-theme') slotProps.onThemeChange(value);
      else slotProps.onSublayoutChange(value);
      return;
    }
    const decision = classifyLinkTarget(target);
    if (decision.kind === 'external') window.open(decision.href, decision.target, 'noopener,noreferrer');
    else if (decision.kind === 'in-app' && decision.href.startsWith('#')) window.location.assign(decision.href);
    else if (decision.kind === 'in-app') void navigate(decision.href);
  };
  const pressable = action !== undefined || target !== undefined;
  return (
    <Button style={style} {...handlers} onPress={pressable ? press : undefined}>
      {node.icon !== undefined ? <ButtonIcon input={input} /> : null}
      {children.length > 0 ? renderNodes(children, key) : displayText(node.label, context)}
    </Button>
  );
}

export const buttonKind: SchemaNodeDefinition = { type: 'button', render: (input) => <ButtonNode input={input} /> };
