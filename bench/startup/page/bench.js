// Start-up benchmark probe, loaded by the bench copy of the shell's page.
//
// Reports, once, the wall-clock time of the first contentful paint as
// "bench-first-paint <epoch ms> <source>" and the paint entry types the engine
// knows as "bench-entry-types <list>". Both go out through the host's
// webview_log command when the host bridge exists, else through the bare
// window's "bench" message handler; either way the program prints
// "[webview:info] <message>" on its standard output.
(() => {
  'use strict';

  function send(message) {
    const host = window.__DESKHOST__;
    if (host) {
      host.invoke('webview_log', { level: 'info', message }).catch(() => {});
      return;
    }
    const bare = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.bench;
    if (bare) bare.postMessage({ level: 'info', message });
  }

  // timeOrigin is the navigation start on the wall clock, so an entry's
  // startTime added to it compares directly with the runner's spawn time.
  let reported = false;
  function report(relativeMs, source) {
    if (reported) return;
    reported = true;
    send(`bench-first-paint ${(performance.timeOrigin + relativeMs).toFixed(3)} ${source}`);
  }

  const entryTypes = (typeof PerformanceObserver !== 'undefined' && PerformanceObserver.supportedEntryTypes) || [];
  send(`bench-entry-types ${entryTypes.join(',') || 'none'}`);

  if (entryTypes.includes('paint')) {
    // buffered: a paint that happened before this deferred script ran still counts.
    const observer = new PerformanceObserver((list) => {
      const fcp = list.getEntriesByName('first-contentful-paint')[0];
      if (fcp) {
        observer.disconnect();
        report(fcp.startTime, 'paint-timing');
      }
    });
    observer.observe({ type: 'paint', buffered: true });
    return;
  }

  // Without paint timing: the frame after the first one drawn once the page
  // (and the render React scheduled at load) is done.
  const afterLoad = () =>
    requestAnimationFrame(() => requestAnimationFrame(() => report(performance.now(), 'animation-frame')));
  if (document.readyState === 'complete') afterLoad();
  else window.addEventListener('load', afterLoad, { once: true });
})();
