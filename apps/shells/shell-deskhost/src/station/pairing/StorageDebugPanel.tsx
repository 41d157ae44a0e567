import { useCallback, useEffect, useState, type CSSProperties } from 'react';
import { runStorageSelfTest } from './storageSelfTest';

const panelStyle: CSSProperties = {
  width: '100%',
  maxWidth: 420,
  padding: 12,
  border: '1px solid #334155',
  borderRadius: 8,
  display: 'flex',
  flexDirection: 'column',
  gap: 4,
  boxSizing: 'border-box',
};

/** The vault self-test shown under the pairing form: runs once when shown and again on demand. */
export function StorageDebugPanel() {
  const [lines, setLines] = useState<string[]>([]);
  const run = useCallback(() => {
    void runStorageSelfTest().then(setLines);
  }, []);
  useEffect(run, [run]);
  return (
    <section data-testid="storage-debug-panel" style={panelStyle}>
      <strong style={{ fontSize: 13, fontWeight: 'bold', color: '#94a3b8' }}>storage seguro (Vaultsnap) — validação</strong>
      <button
        type="button"
        onClick={run}
        style={{ background: 'transparent', border: '1px solid #334155', color: '#cbd5e1', fontSize: 12, cursor: 'pointer' }}
      >
        Rodar bateria de novo
      </button>
      {lines.map((text, index) => (
        <div key={index} style={{ fontSize: 11, color: text.startsWith('FAIL') ? '#f87171' : '#64748b' }}>
          {text}
        </div>
      ))}
    </section>
  );
}
