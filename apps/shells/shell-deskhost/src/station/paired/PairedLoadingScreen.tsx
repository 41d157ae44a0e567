import { loadingScreenStyle } from '../../bootstrap/stationScreenStyles';

export function PairedLoadingScreen() {
  return (
    <div data-testid="paired-loading" role="status" style={loadingScreenStyle}>
      Carregando tema/layout pareado…
    </div>
  );
}
