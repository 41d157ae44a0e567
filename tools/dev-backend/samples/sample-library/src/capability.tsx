import type { FeatureModuleRegistrationContext } from '@mfe/interface';
import { useThemeOptional } from '@mfe/interface';

/** What the banner slot reads from its layout props. */
interface BannerConfig {
  title?: string;
}

function SampleBanner({ config }: { config?: BannerConfig }) {
  const theme = useThemeOptional();
  return (
    <div data-testid="sample-banner" style={{ display: 'flex', alignItems: 'center', gap: 12, padding: '8px 16px' }}>
      {theme?.assets.logo && <img src={theme.assets.logo} alt="" height={28} />}
      <strong>{config?.title ?? 'Brisko'}</strong>
    </div>
  );
}

/**
 * A library remote: its manifest names what it provides, and `register` adds exactly that.
 * Each call writes one console line, by which tests count registrations: a station registers a
 * library once per page, however often its remote is loaded.
 */
export const capability = {
  manifest: { id: 'sample-library', version: '0.1.0', provides: { layoutParts: ['sample-banner'] } },
  register(context: Pick<FeatureModuleRegistrationContext, 'slots'>) {
    console.log('[sample-library] register');
    context.slots.register('sample-banner', 'default', SampleBanner);
  },
};
