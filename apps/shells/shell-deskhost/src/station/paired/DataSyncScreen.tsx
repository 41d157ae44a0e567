import { stationScreenStyle } from '../../bootstrap/stationScreenStyles';

/** Shown instead of the screens while a fresh operator login waits for the data import. */
export function DataSyncScreen() {
  return (
    <div data-testid="data-sync-screen" role="status" style={{ ...stationScreenStyle, flexDirection: 'column', gap: 8 }}>
      <div style={{ color: '#f1f5f9', fontSize: 18 }}>Sincronizando dados…</div>
      <div style={{ color: '#94a3b8', fontSize: 13 }}>importando os domínios pra operação offline</div>
    </div>
  );
}
