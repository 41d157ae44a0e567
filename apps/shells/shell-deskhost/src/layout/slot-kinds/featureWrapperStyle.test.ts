import type { DesignTokens } from '@mfe/interface';
import { describe, expect, it } from 'vitest';
import { TEST_TOKENS } from '../../testing/layoutTestHarness';
import { featureWrapperStyle } from './featureWrapperStyle';

const withXl = { ...TEST_TOKENS, borders: { ...TEST_TOKENS.borders, radiusXl: 20 } } satisfies DesignTokens;
const bareTheme = { ...TEST_TOKENS, borders: { ...TEST_TOKENS.borders, radiusLg: undefined }, shadows: {} } as unknown as DesignTokens;

describe('featureWrapperStyle', () => {
  it.each([
    ['card: radiusXl before radiusLg', 'card', withXl, undefined, { background: '#FFFFFF', borderRadius: 20, padding: 16, boxShadow: '0 8px 24px #0002' }],
    ['card: fallbacks for radius and shadow', 'card', bareTheme, undefined, { background: '#FFFFFF', borderRadius: 24, padding: 16, boxShadow: '0 8px 24px rgba(0,0,0,0.12)' }],
    ['card without a theme keeps only the fallbacks', 'card', null, undefined, { borderRadius: 24, boxShadow: '0 8px 24px rgba(0,0,0,0.12)' }],
    ['card: wrapperStyle wins member by member', 'card', TEST_TOKENS, { padding: 0, border: 'none' }, { background: '#FFFFFF', borderRadius: 12, padding: 0, boxShadow: '0 8px 24px #0002', border: 'none' }],
    ['bare without wrapperStyle: nothing', 'bare', TEST_TOKENS, undefined, {}],
    ['default takes wrapperStyle alone', 'default', TEST_TOKENS, { flex: 1 }, { flex: 1 }],
  ])('%s', (_case, variant, tokens, wrapperStyle, expected) => {
    expect(featureWrapperStyle(variant, tokens, wrapperStyle)).toEqual(expected);
  });
});
