// Shell boot benchmark probe, loaded by the bench copy of the shell's page after the bundle.
//
// Reports, once, the wall-clock time at which the first distribution screen ("Carregando
// distribuição…", or the error screen when the window has no host) has been painted, as
// "bench-first-paint <epoch ms> distribution-screen": the frame after the one in which the
// screen entered the page. Same line format and channels as the start-up probe, so the
// start-up benchmark's runner reads it unchanged.
(() => {
  'use strict';

  const SCREENS = '[data-testid="distribution-loading"], [data-testid="distribution-error"], [data-testid="gate-loading"], [data-testid="pairing-screen"], [data-testid="paired-runtime-placeholder"]';

  function send(message) {
    const host = window.__DESKHOST__;
    if (host) {
      host.invoke('webview_log', { level: 'info', message }).catch(() => {});
      return;
    }
    const bare = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.bench;
    if (bare) bare.postMessage({ level: 'info', message });
  }

  const entryTypes = (typeof PerformanceObserver !== 'undefined' && PerformanceObserver.supportedEntryTypes) || [];
  send(`bench-entry-types ${entryTypes.join(',') || 'none'}`);

  let reported = false;
  function screenShown() {
    if (reported || !document.querySelector(SCREENS)) return false;
    reported = true;
    // The first callback runs before the frame that draws the screen, the second after it.
    requestAnimationFrame(() =>
      requestAnimationFrame(() => send(`bench-first-paint ${(performance.timeOrigin + performance.now()).toFixed(3)} distribution-screen`)),
    );
    return true;
  }

  if (screenShown()) return;
  const observer = new MutationObserver(() => {
    if (screenShown()) observer.disconnect();
  });
  observer.observe(document.documentElement, { childList: true, subtree: true });
})();
