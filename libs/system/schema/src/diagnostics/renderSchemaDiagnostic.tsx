import type { ReactNode } from 'react';
import type { SchemaContext } from '../model/schemaTypes';
import { walkPath } from '../resolve/walkPath';
import { SilentBoundary } from './SilentBoundary';

const MARKER_COLOUR_PATHS = ['colors.danger', 'colors.error', 'colors.warning', 'colors.text'];
const MARKER_FALLBACK_COLOUR = '#ff3b30';

function markerColour(theme: unknown): string {
  for (const path of MARKER_COLOUR_PATHS) {
    const colour = walkPath(theme, path);
    if (typeof colour === 'string' && colour !== '') return colour;
  }
  return MARKER_FALLBACK_COLOUR;
}

/** The development marker in place of a failed node: a small bordered note naming the failure. */
export function renderSchemaDiagnostic(detail: string, ctx: SchemaContext, key: string): ReactNode {
  const { View, Text } = ctx.platform ?? {};
  if (!View || !Text) return null;
  const colour = markerColour(ctx.theme);
  return (
    <SilentBoundary key={key}>
      <View
        style={{ borderWidth: 1, borderStyle: 'solid', borderColor: colour, borderRadius: 4, paddingVertical: 2, paddingHorizontal: 6, alignSelf: 'flex-start' }}
      >
        <Text style={{ color: colour, fontSize: 11 }}>{`⚠ schema: ${detail}`}</Text>
      </View>
    </SilentBoundary>
  );
}
