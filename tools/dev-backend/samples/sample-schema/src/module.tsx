import { useMemo } from 'react';
import { defineFeatureModule, usePlatform, useRuntimeConfigOptional, useThemeOptional } from '@mfe/interface';
import { renderSchemaNodes, schemaOfflineCapabilities, type SchemaContext } from '@mfe/schema';
import { cashSummaryDocument } from './cashSummaryDocument';
import { ProductSearch } from './ProductSearch';

/** What the summary shows; a real feature would read it from its services. */
const CASH_SUMMARY = { operador: 'Caixa 1', totalVendas: 1234.5, descontos: 0.125, abertura: '2026-03-05T12:00:00Z', pendentes: 0 };

/**
 * A feature drawn from a schema document, in the tenant's theme, with the station's primitives.
 * The library draws nothing itself: it hands every element to the primitives the station lends,
 * and reaches the station's offline store and outbox through its capability registry.
 */
function CashSummary() {
  const theme = useThemeOptional();
  const identity = useRuntimeConfigOptional()?.identity;
  const { View, Text, Image, SvgIcon, capability } = usePlatform();
  const ctx = useMemo<SchemaContext>(
    () => ({
      theme: theme ?? {},
      platform: { View, Text, Image, SvgIcon },
      bindings: { data: CASH_SUMMARY },
      auth: { tenantId: identity?.tenantId, subjectId: identity?.operatorId },
      ...schemaOfflineCapabilities(capability),
    }),
    [theme, View, Text, Image, SvgIcon, capability, identity?.tenantId, identity?.operatorId],
  );
  return (
    <>
      <section data-testid="sample-schema">{renderSchemaNodes(cashSummaryDocument, ctx, 'resumo')}</section>
      <ProductSearch />
    </>
  );
}

export const cashSummaryFeature = defineFeatureModule({
  manifest: {
    id: 'sample-schema',
    name: 'Resumo do caixa',
    domain: 'sales',
    version: '0.1.0',
    category: 'Vendas',
    serviceDependencies: [{ id: 'catalog-api', required: true }],
  },
  FeatureRoot: CashSummary,
});
