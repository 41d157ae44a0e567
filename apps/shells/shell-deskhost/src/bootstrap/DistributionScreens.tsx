import type { CSSProperties } from 'react';
import { loadingScreenStyle, stationScreenStyle } from './stationScreenStyles';

const errorStyle: CSSProperties = { ...stationScreenStyle, flexDirection: 'column', padding: 32 };

const errorTitleStyle: CSSProperties = { margin: 0, marginBottom: 12, color: '#f87171', fontSize: 18 };

const errorMessageStyle: CSSProperties = { margin: 0, color: '#e2e8f0', textAlign: 'center', maxWidth: 480 };

export function DistributionLoadingScreen() {
  return (
    <div data-testid="distribution-loading" role="status" style={loadingScreenStyle}>
      Carregando distribuição…
    </div>
  );
}

/** Final: the only way out is restarting the program. */
export function DistributionErrorScreen({ message }: { message: string }) {
  return (
    <div data-testid="distribution-error" role="alert" style={errorStyle}>
      <h1 style={errorTitleStyle}>Falha ao carregar distribution.json</h1>
      <p data-testid="distribution-error-message" style={errorMessageStyle}>
        {message}
      </p>
    </div>
  );
}
