import { usePlatform } from '@mfe/interface';
import { useCallback, useState, type CSSProperties } from 'react';
import { resolvePath } from '../../../resolvers/resolvePath';
import { resolveStyle } from '../../../resolvers/resolveStyle';
import { resolveText, resolveValue } from '../../../resolvers/resolveValue';
import { jsonText } from '../../../resolvers/textForm';
import { useNodeInteraction } from '../interaction/useNodeInteraction';
import type { NodeProps, SchemaNodeDefinition } from '../nodeKindTypes';
import { displayText } from './displayText';

/** An image, linked when its `path` resolves, on its placeholder colour until it has loaded. */
function ImageNode({ input }: NodeProps) {
  const { Image } = usePlatform();
  const { node, context, slotProps, key, renderLinkedContent } = input;
  const [loaded, setLoaded] = useState(false);
  // An image already complete when it mounts (from the cache) sends no load event.
  const watch = useCallback((element: HTMLImageElement | null) => {
    if (element?.complete && element.naturalWidth > 0) setLoaded(true);
  }, []);
  const wrapper = useNodeInteraction(input, resolveStyle(node.wrapperStyle, context));
  const fit = resolveValue(node.fit, context);
  if (fit !== undefined && fit !== 'cover' && fit !== 'contain') {
    throw new Error(`[SchemaSlot] nó 'image' com 'fit' inválido (${jsonText(fit)}) — aceita apenas 'cover'|'contain'.`);
  }
  const aspectRatio = displayText(node.aspectRatio, context);
  const radius = resolveValue(node.radius, context);
  const placeholder = resolveText(node.placeholder, context);
  const style: CSSProperties = {
    display: 'block',
    ...input.style,
    ...(aspectRatio !== undefined && { aspectRatio }),
    ...(fit !== undefined && { objectFit: fit }),
    ...((typeof radius === 'number' || typeof radius === 'string') && { borderRadius: radius }),
    ...(placeholder !== undefined && !loaded && { background: placeholder }),
  };
  const image = (
    <Image
      ref={watch}
      src={resolveText(node.src, context) ?? resolveText(node.asset, context) ?? ''}
      alt={resolveText(node.alt, context)}
      srcSet={resolveText(node.srcSet, context)}
      sizes={resolveText(node.sizes, context)}
      onLoadCapture={() => setLoaded(true)}
      style={style}
    />
  );
  const target = resolvePath(resolveValue(node.path, context), slotProps.mfeList, slotProps.screens);
  const linked = renderLinkedContent(key, target, wrapper.style, resolveStyle(node.activeStyle, context), image, resolveValue(node.exact, context) === true);
  return wrapper.handlers ? (
    <span style={{ display: 'contents' }} {...wrapper.handlers}>
      {linked}
    </span>
  ) : (
    linked
  );
}

export const imageKind: SchemaNodeDefinition = { type: 'image', render: (input) => <ImageNode input={input} /> };
