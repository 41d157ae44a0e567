import { collectMapFitPoints, isDocumentObject, isMapFitMode, readOwnMember, type MapFitMode } from '@mfe/interface';
import type { ReactNode } from 'react';
import { dispatchNodeEventAction, parseNodeEventAction } from '../../events/nodeEventAction';
import { resolveSchemaGlyphChain } from '../../icons/resolveSchemaGlyphChain';
import type { SchemaContext, SchemaNode, SchemaPrimitive } from '../../model/schemaTypes';
import type { SchemaNodeRenderer } from '../../nodeRegistry';
import { resolveValue } from '../../resolve/resolveValue';
import { member, nodeStyle } from '../nodeMembers';
import { mapNumber, readMapLines, readMapLineStyle, readMapMarkers, readMapPoints, type MapPoint } from './mapPoints';

function nonEmptyList(value: unknown): value is unknown[] {
  return Array.isArray(value) && value.length > 0;
}

function mapCenter(node: SchemaNode, ctx: SchemaContext): { lat: number; lng: number } | undefined {
  const center = resolveValue(member(node, 'center'), ctx);
  if (!isDocumentObject(center)) return undefined;
  const lat = mapNumber(readOwnMember(center, 'lat'), ctx, 'center.lat');
  const lng = mapNumber(readOwnMember(center, 'lng'), ctx, 'center.lng');
  return lat !== undefined && lng !== undefined ? { lat, lng } : undefined;
}

function mapFit(node: SchemaNode, ctx: SchemaContext): MapFitMode | undefined {
  const fit = resolveValue(member(node, 'fit'), ctx);
  if (fit === undefined || fit === null || fit === '') return undefined;
  if (!isMapFitMode(fit)) throw new Error(`nó 'map' com 'fit' inválido (veio ${JSON.stringify(fit)}). Valores: none | polyline | markers | all.`);
  return fit;
}

/** A declared flag as the map takes it: undefined when not declared, else whether it is exactly `expected`. */
function declaredFlag(node: SchemaNode, ctx: SchemaContext, key: string, expected: boolean): boolean | undefined {
  if (member(node, key) === undefined) return undefined;
  const value = resolveValue(member(node, key), ctx);
  return expected ? value === true : value !== false;
}

/** A marker as the map primitive takes it: its icon keys replaced by the drawn glyph, when it has one. */
function markerForMap(point: MapPoint, ctx: SchemaContext, SvgIcon: SchemaPrimitive | undefined): Record<string, unknown> {
  const { icon, iconSize, iconColor, ...rest } = point;
  if (typeof icon !== 'string' || !SvgIcon) return rest;
  const { glyph } = resolveSchemaGlyphChain({
    name: icon,
    themeIcons: isDocumentObject(ctx.theme) ? readOwnMember(ctx.theme, 'icons') : undefined,
    originLabel: "nó 'map' (markers[].icon)",
  });
  const drawn: ReactNode = (
    <SvgIcon
      {...glyph}
      size={typeof iconSize === 'number' ? iconSize : undefined}
      style={typeof iconColor === 'string' ? { color: iconColor } : undefined}
    />
  );
  return { ...rest, iconKey: icon, icon: drawn };
}

/**
 * `map`: validates and resolves a declarative map and hands it to the host's `Map` primitive.
 * A host without one (the desktop) draws the node's `fallback`, and nothing else is checked.
 */
export const renderMap: SchemaNodeRenderer = (node, ctx, renderChildren, key) => {
  const MapPrimitive = ctx.platform?.Map;
  if (!MapPrimitive) {
    const fallback = member(node, 'fallback');
    return nonEmptyList(fallback) ? renderChildren(fallback, `${key}-fallback`) : null;
  }
  const center = mapCenter(node, ctx);
  const zoom = mapNumber(member(node, 'zoom'), ctx, 'zoom');
  const markers = readMapMarkers(member(node, 'markers'), ctx);
  const polyline = readMapPoints(resolveValue(member(node, 'polyline'), ctx), ctx, 'polyline');
  const polylines = readMapLines(member(node, 'polylines'), ctx);
  const fit = mapFit(node, ctx);
  const onMapPress = parseNodeEventAction(member(node, 'onMapPress'), ctx, "nó 'map' com 'onMapPress'");
  const onMarkerDragEnd = parseNodeEventAction(member(node, 'onMarkerDragEnd'), ctx, "nó 'map' com 'onMarkerDragEnd'");
  const framed = collectMapFitPoints(fit, { markers: markers.points, polyline, polylines }).length;

  if (framed === 0 && !center) {
    const empty = member(node, 'empty');
    if (nonEmptyList(empty)) return renderChildren(empty, `${key}-empty`);
    // A framing map whose data has not arrived yet draws nothing until it does.
    if (fit !== undefined && fit !== 'none') return null;
    throw new Error(
      "nó 'map' sem 'center' resolvível — o contrato é { type: 'map', center: { lat, lng }, zoom } ou { type: 'map', fit: 'polyline' | 'markers' | 'all', polyline/markers }.",
    );
  }
  if (zoom === undefined && framed === 0) throw new Error("nó 'map' sem 'zoom' numérico resolvível.");

  const SvgIcon = ctx.platform?.SvgIcon;
  const onMarkerPress = member(node, 'onMarkerPress');
  return (
    <MapPrimitive
      key={key}
      center={center}
      zoom={zoom}
      markers={markers.points.map((point) => markerForMap(point, ctx, SvgIcon))}
      polyline={polyline}
      polylines={polylines}
      interactive={declaredFlag(node, ctx, 'interactive', true)}
      fit={fit}
      fitPadding={mapNumber(member(node, 'fitPadding'), ctx, 'fitPadding')}
      attribution={declaredFlag(node, ctx, 'attribution', false)}
      attributionCompact={declaredFlag(node, ctx, 'attributionCompact', true)}
      polylineStyle={member(node, 'polylineStyle') === undefined ? undefined : readMapLineStyle(member(node, 'polylineStyle'), ctx)}
      onMarkerPress={typeof onMarkerPress === 'function' ? onMarkerPress : undefined}
      onMapPress={onMapPress && ((event: { lat: number; lng: number }) => dispatchNodeEventAction(onMapPress, ctx, { lat: event.lat, lng: event.lng }))}
      onMarkerDragEnd={
        onMarkerDragEnd &&
        ((event: { index: number; lat: number; lng: number; marker: unknown }) =>
          dispatchNodeEventAction(onMarkerDragEnd, ctx, {
            index: event.index,
            sourceIndex: markers.sourceIndexes[event.index],
            lat: event.lat,
            lng: event.lng,
            marker: event.marker,
          }))
      }
      style={nodeStyle(node, ctx)}
    />
  );
};
