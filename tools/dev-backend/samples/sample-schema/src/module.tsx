import { useMemo } from 'react';
import { defineFeatureModule, useThemeOptional } from '@mfe/interface';
import { renderSchemaNodes, type SchemaContext } from '@mfe/schema';
import { cashSummaryDocument } from './cashSummaryDocument';
import { ProductSearch } from './ProductSearch';
import { samplePrimitives } from './webPrimitives';

/** What the summary shows; a real feature would read it from its services. */
const CASH_SUMMARY = { operador: 'Caixa 1', totalVendas: 1234.5, descontos: 0.125, abertura: '2026-03-05T12:00:00Z', pendentes: 0 };

/** A feature drawn from a schema document, in the tenant's theme. */
function CashSummary() {
  const theme = useThemeOptional();
  const ctx = useMemo<SchemaContext>(
    () => ({ theme: theme ?? {}, platform: samplePrimitives, bindings: { data: CASH_SUMMARY } }),
    [theme],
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
