// Paired start-up benchmark probe, added to the host's page as a user script at document start
// (see probe_preload.cpp).
//
// Reports, once, the wall-clock time at which the sample feature has been painted inside the
// paired layout's main region, as "bench-first-paint <epoch ms> paired-layout": the frame after
// the one in which the feature's element entered the page (the first animation frame callback
// runs before the frame that draws it, the second after that frame). The line format and the
// clock (performance.timeOrigin, the navigation start on the wall clock) are those of the start-up
// benchmark's probe, so its runner reads the report unchanged.
(() => {
  'use strict';

  const FEATURE = '[data-paired-station] main[data-layout-section] [data-testid="sample-feature"]';

  let reported = false;
  function report() {
    const message = `bench-first-paint ${(performance.timeOrigin + performance.now()).toFixed(3)} paired-layout`;
    // The host's bridge is installed at document start too, after this script; by now it exists.
    window.__DESKHOST__.invoke('webview_log', { level: 'info', message }).catch(() => {});
  }

  function featureShown() {
    if (reported || !document.querySelector(FEATURE)) return false;
    reported = true;
    requestAnimationFrame(() => requestAnimationFrame(report));
    return true;
  }

  // The pairing start opens the link on its command line: the station asks before it pairs, and
  // the benchmark answers as the operator would.
  let confirmed = false;
  function confirmPairingLink() {
    if (confirmed) return;
    const button = [...document.querySelectorAll('[data-testid="pairing-link-confirmation"] button')].find(
      (candidate) => candidate.textContent === 'Confirmar pareamento' && !candidate.disabled,
    );
    if (!button) return;
    confirmed = true;
    button.click();
  }

  // At document start there is no element yet: watch the document itself.
  const observer = new MutationObserver(() => {
    confirmPairingLink();
    if (featureShown()) observer.disconnect();
  });
  observer.observe(document, { childList: true, subtree: true });
})();
