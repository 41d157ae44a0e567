import { TEST_TOKENS } from './layoutTestHarness';
import type { ResolverContext } from '../resolvers/resolverContext';

/** A resolver context as a slot of the demo station would have it, with the given members replaced. */
export function testResolverContext(overrides: Partial<ResolverContext> = {}): ResolverContext {
  return {
    theme: TEST_TOKENS,
    shell: {
      currentTheme: 'brisko-pdv',
      availableThemes: ['brisko-pdv'],
      sublayout: 'caixa',
      availableSublayouts: ['caixa'],
      layoutLocked: true,
      mfeList: [],
      viewport: { width: 1280, breakpoint: 'xl', layoutVariant: 'desktop' },
    },
    route: { pathname: '/produtos', segments: ['produtos'], params: { sku: '42' }, query: { page: '1', tag: ['a', 'b'] } },
    screen: { data: { heading: 'Produtos' } },
    auth: {},
    app: {},
    ...overrides,
  };
}
