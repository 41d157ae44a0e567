import type { Distribution } from '@mfe/mfe-registry';
import { useThemeOptional } from '@mfe/interface';
import type { QRPayload } from '@mfe/pairing';
import { useState, type CSSProperties } from 'react';
import { stationScreenStyle } from '../../bootstrap/stationScreenStyles';
import { buildCodePairPayload, decodeQRString, DESKHOST_DEVICE_MODEL } from './pairingInput';
import { pairingServiceOrigin } from './shellSettings';
import { StorageDebugPanel } from './StorageDebugPanel';

export interface PairingScreenProps {
  onSubmit: (request: QRPayload) => void;
  errorMsg: string | null;
  busy: boolean;
  distribution?: Distribution;
}

const screenStyle: CSSProperties = {
  ...stationScreenStyle,
  flexDirection: 'column',
  padding: 32,
  gap: 24,
  boxSizing: 'border-box',
};

const cardStyle: CSSProperties = {
  width: '100%',
  maxWidth: 320,
  padding: 20,
  borderRadius: 12,
  gap: 12,
  display: 'flex',
  flexDirection: 'column',
  background: '#1e293b',
  boxSizing: 'border-box',
};

const errorBoxStyle: CSSProperties = {
  width: '100%',
  maxWidth: 420,
  padding: 12,
  borderRadius: 8,
  background: 'rgba(220,38,38,0.15)',
  border: '1px solid rgba(220,38,38,0.4)',
  color: '#fca5a5',
  textAlign: 'center',
  boxSizing: 'border-box',
};

/** The host part (name and port) of the pairing host, or the raw text when it is not a URL. */
export function suggestedHost(value: string): string {
  try {
    return new URL(value).host || value;
  } catch {
    return value;
  }
}

function messageOf(error: unknown): string {
  return error instanceof Error ? error.message : String(error);
}

/** The form on which an operator pairs the station by code or by a pasted payload. */
export function PairingScreen({ onSubmit, errorMsg, busy, distribution }: PairingScreenProps) {
  const theme = useThemeOptional();
  const [code, setCode] = useState('');
  const [pasted, setPasted] = useState('');
  const [showPaste, setShowPaste] = useState(false);
  const [ownMessage, setOwnMessage] = useState<string | null>(null);

  const submit = (build: () => QRPayload) => {
    setOwnMessage(null);
    let request: QRPayload;
    try {
      request = build();
    } catch (error) {
      setOwnMessage(messageOf(error));
      return;
    }
    onSubmit(request);
  };

  const title = distribution?.productName ? `Parear ${distribution.productName}` : 'Parear este aparelho';
  const message = ownMessage ?? errorMsg;
  const primaryButton: CSSProperties = {
    padding: '10px 16px',
    border: 'none',
    borderRadius: 8,
    fontSize: 15,
    background: theme?.colors?.primary ?? '#334155',
    color: theme?.colors?.onPrimary ?? '#fff',
    opacity: busy ? 0.6 : 1,
    cursor: busy ? 'default' : 'pointer',
  };

  return (
    <main data-testid="pairing-screen" style={screenStyle}>
      <h1 style={{ margin: 0, color: '#f1f5f9', fontSize: 22, fontWeight: 'bold', textAlign: 'center' }}>{title}</h1>
      <p style={{ margin: 0, color: '#94a3b8', fontSize: 14, textAlign: 'center' }}>
        Digite o código de 6 dígitos exibido na tela de administração de aparelhos. O código expira em 5 minutos.
      </p>
      {distribution?.pairing?.host ? (
        <p data-testid="pairing-host-hint" style={{ margin: 0, color: '#64748b', fontSize: 12 }}>
          Host sugerido: {suggestedHost(distribution.pairing.host)}
        </p>
      ) : null}
      <form
        style={cardStyle}
        onSubmit={(event) => {
          event.preventDefault();
          submit(() => buildCodePairPayload(code, DESKHOST_DEVICE_MODEL, pairingServiceOrigin()));
        }}
      >
        <input
          aria-label="Código de pareamento"
          value={code}
          onChange={(event) => setCode(event.target.value)}
          placeholder="000-000"
          inputMode="numeric"
          autoComplete="off"
          style={{ fontSize: 24, textAlign: 'center', letterSpacing: 4, padding: 8, borderRadius: 8, border: '1px solid #334155' }}
        />
        <button type="submit" disabled={busy} style={primaryButton}>
          {busy ? 'Pareando…' : 'Parear com código'}
        </button>
      </form>
      <button
        type="button"
        onClick={() => setShowPaste((shown) => !shown)}
        style={{ background: 'none', border: 'none', color: '#64748b', fontSize: 13, textDecoration: 'underline', cursor: 'pointer' }}
      >
        {showPaste ? 'ocultar' : 'ou colar payload de pareamento (avançado)'}
      </button>
      {showPaste ? (
        <div style={{ ...cardStyle, maxWidth: 420 }}>
          <label htmlFor="pairing-payload" style={{ color: '#cbd5e1', fontSize: 13 }}>
            Cole o JSON do `qrPayload` (ou a URL completa `brisko://pair?qr=...`):
          </label>
          <textarea
            id="pairing-payload"
            rows={6}
            value={pasted}
            onChange={(event) => setPasted(event.target.value)}
            placeholder={'{"pairEndpoint":"https://...","deviceId":"dev_...", ...}'}
            style={{ fontFamily: 'ui-monospace, SFMono-Regular, Menlo, monospace', fontSize: 12, padding: 8, borderRadius: 8 }}
          />
          <button
            type="button"
            disabled={busy}
            onClick={() => submit(() => decodeQRString(pasted))}
            style={{ ...primaryButton, background: '#334155', color: '#fff' }}
          >
            Parear com payload colado
          </button>
        </div>
      ) : null}
      {message ? (
        <div role="alert" style={errorBoxStyle}>
          {message}
        </div>
      ) : null}
      <StorageDebugPanel />
    </main>
  );
}
