import { loadingScreenStyle } from '../../bootstrap/loadingScreenStyle';

export function PairedLoadingScreen() {
  return (
    <div data-testid="paired-loading" role="status" style={loadingScreenStyle}>
      Carregando tema/layout pareado…
    </div>
  );
}
