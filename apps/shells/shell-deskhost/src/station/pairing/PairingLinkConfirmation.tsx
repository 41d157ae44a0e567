import type { CSSProperties } from 'react';
import { stationScreenStyle } from '../../bootstrap/stationScreenStyles';
import type { PairingTarget } from './pairingTarget';

export interface PairingLinkConfirmationProps {
  target: PairingTarget;
  /** A pairing is running: confirming waits for it to end. */
  busy: boolean;
  errorMsg: string | null;
  onConfirm: () => void;
  onCancel: () => void;
}

const screenStyle: CSSProperties = {
  ...stationScreenStyle,
  flexDirection: 'column',
  padding: 32,
  gap: 16,
  boxSizing: 'border-box',
};

const cardStyle: CSSProperties = {
  width: '100%',
  maxWidth: 420,
  padding: 20,
  borderRadius: 12,
  display: 'flex',
  flexDirection: 'column',
  gap: 12,
  background: '#1e293b',
  boxSizing: 'border-box',
};

const buttonStyle: CSSProperties = { padding: '10px 16px', borderRadius: 8, fontSize: 15, cursor: 'pointer' };

/**
 * A pairing link can be opened by anyone who can make this computer open a "brisko://" URL (a web
 * page, a mail, another program). It pairs only after the person at the till has seen the tenant
 * and the server it names and agreed on screen.
 */
export function PairingLinkConfirmation({ target, busy, errorMsg, onConfirm, onCancel }: PairingLinkConfirmationProps) {
  return (
    <main data-testid="pairing-link-confirmation" style={screenStyle}>
      <section role="dialog" aria-modal="true" aria-labelledby="pairing-link-title" style={cardStyle}>
        <h1 id="pairing-link-title" style={{ margin: 0, color: '#f1f5f9', fontSize: 20, fontWeight: 'bold' }}>
          Parear com este servidor?
        </h1>
        <p style={{ margin: 0, color: '#94a3b8', fontSize: 14 }}>
          Um link de pareamento foi aberto fora do aplicativo. Confirme somente se foi você quem o abriu e se a loja e o
          servidor abaixo são os esperados.
        </p>
        <dl style={{ margin: 0, display: 'grid', gridTemplateColumns: 'auto 1fr', gap: '4px 12px', color: '#e2e8f0' }}>
          <dt style={{ color: '#94a3b8' }}>Loja</dt>
          <dd data-testid="pairing-link-tenant" style={{ margin: 0 }}>
            {target.tenant ?? 'não informada no link'}
          </dd>
          <dt style={{ color: '#94a3b8' }}>Servidor</dt>
          <dd data-testid="pairing-link-host" style={{ margin: 0, fontFamily: 'ui-monospace, SFMono-Regular, Menlo, monospace' }}>
            {target.host}
          </dd>
        </dl>
        {busy ? <p style={{ margin: 0, color: '#fbbf24', fontSize: 13 }}>Aguarde: um pareamento está em andamento.</p> : null}
        {errorMsg ? (
          <div role="alert" style={{ color: '#fca5a5', fontSize: 13 }}>
            {errorMsg}
          </div>
        ) : null}
        <div style={{ display: 'flex', gap: 12, justifyContent: 'flex-end' }}>
          <button type="button" onClick={onCancel} style={{ ...buttonStyle, background: 'transparent', color: '#cbd5e1', border: '1px solid #334155' }}>
            Cancelar
          </button>
          <button
            type="button"
            disabled={busy}
            onClick={onConfirm}
            style={{ ...buttonStyle, border: 'none', background: '#2563eb', color: '#fff', opacity: busy ? 0.6 : 1 }}
          >
            Confirmar pareamento
          </button>
        </div>
      </section>
    </main>
  );
}
