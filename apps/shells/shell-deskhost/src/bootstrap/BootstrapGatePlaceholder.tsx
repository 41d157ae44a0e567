import type { Distribution } from '@mfe/mfe-registry';
import type { CSSProperties } from 'react';

const panelStyle: CSSProperties = {
  minHeight: '100dvh',
  display: 'flex',
  flexDirection: 'column',
  alignItems: 'center',
  justifyContent: 'center',
  gap: 8,
  padding: 32,
  background: '#0f172a',
  color: '#f1f5f9',
  fontFamily: 'system-ui, -apple-system, Segoe UI, sans-serif',
};

const hintStyle: CSSProperties = { margin: 0, color: '#94a3b8', fontSize: 14 };

/**
 * Stands where the pairing gate goes until it is built: shows that the distribution stage
 * succeeded and what it loaded.
 */
export function BootstrapGatePlaceholder({ distribution }: { distribution: Distribution }) {
  return (
    <main data-testid="bootstrap-gate-placeholder" style={panelStyle}>
      <h1 style={{ margin: 0, fontSize: 22 }}>{distribution.productName}</h1>
      <p style={{ margin: 0 }}>Emparelhamento do posto: etapa ainda não disponível nesta versão.</p>
      <p data-testid="pairing-host-hint" style={hintStyle}>
        Servidor de emparelhamento: {new URL(distribution.pairing.host).host}
      </p>
    </main>
  );
}
