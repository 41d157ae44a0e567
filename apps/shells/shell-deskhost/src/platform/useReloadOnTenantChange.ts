import { useEffect, useState } from 'react';
import { pairedStartNeedsReload } from './pageTenant';

/**
 * Reloads the window when the paired station belongs to another tenant than the one this page
 * already ran; answers true while that reload is under way (render nothing of the new tenant).
 */
export function useReloadOnTenantChange(tenantId: string | undefined): boolean {
  const [reloading] = useState(() => pairedStartNeedsReload(tenantId));
  useEffect(() => {
    if (!reloading) return;
    console.info('[shell-deskhost] outro tenant pareado: recarregando a janela');
    window.location.reload();
  }, [reloading]);
  return reloading;
}
