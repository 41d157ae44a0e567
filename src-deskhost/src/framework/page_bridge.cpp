/*
 * Holds the JavaScript through which a page calls the host and receives its events. A call goes
 * out over the web view's message channel as JSON text, and the awaited reply is parsed and its
 * value returned or its error thrown. Listeners stay in a map inside the page, under ids the page
 * counts up itself. The host is told the id, and deliver later uses the ids in a message to find
 * the callbacks.
 */
#include "framework/page_bridge.hpp"

namespace deskhost {

// listen stores the callback before it tells the host, so an event that arrives ahead of the reply
// still finds it; a failed registration removes it again. unlisten removes the callback first, so
// a second call does nothing. In deliver, a callback's exception is rethrown from a timer, which
// lets the remaining callbacks run.
std::string_view page_bridge_script() {
    // Messages travel as JSON text both ways: the host never evaluates page
    // text, and the page never sees host objects. Replies are envelopes
    // {ok, value} / {ok: false, error} so any JSON value can be a rejection.
    static constexpr std::string_view script = R"JS((() => {
  'use strict';
  if (window.__DESKHOST__) return;
  const channel = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.deskhost;
  let nextHandler = 1;
  const callbacks = new Map();
  // A page the window left can go on running for a while beside the one that replaced it
  // (its web process outlives it): from "pagehide" on it asks the host for nothing, so two
  // documents never sell, send or stream for the station at once.
  let ended = false;
  window.addEventListener('pagehide', (event) => { if (!event.persisted) ended = true; });

  async function invoke(command, args) {
    if (!channel) throw 'deskhost: the host channel is not available';
    if (ended) throw 'deskhost: this page has ended';
    const reply = await channel.postMessage(JSON.stringify({ cmd: String(command), args: args === undefined ? {} : args }));
    const envelope = JSON.parse(reply);
    if (envelope.ok) return envelope.value;
    throw envelope.error;
  }

  async function unlisten(event, id) {
    if (!callbacks.delete(id)) return;
    await invoke('plugin:event|unlisten', { event, eventId: id });
  }

  async function listen(event, callback) {
    if (typeof callback !== 'function') throw new TypeError('listen needs a callback');
    const id = nextHandler++;
    callbacks.set(id, { event, callback });
    try {
      await invoke('plugin:event|listen', { event, handler: id });
    } catch (err) {
      callbacks.delete(id);
      throw err;
    }
    return () => unlisten(event, id);
  }

  function emit(event, payload) {
    return invoke('plugin:event|emit', { event, payload: payload === undefined ? null : payload });
  }

  function deliver(message) {
    for (const id of message.handlers) {
      const entry = callbacks.get(id);
      if (!entry || entry.event !== message.event) continue;
      try {
        entry.callback({ event: message.event, id, payload: message.payload });
      } catch (err) {
        setTimeout(() => { throw err; });
      }
    }
  }

  Object.defineProperty(window, '__DESKHOST__', {
    value: Object.freeze({ invoke, listen, emit }),
    writable: false, configurable: false, enumerable: false,
  });
  Object.defineProperty(window, '__DESKHOST_IPC__', {
    value: Object.freeze({ deliver }),
    writable: false, configurable: false, enumerable: false,
  });
})();
)JS";
    // The view points at a string literal, so it stays valid for the life of the process.
    return script;
}

}  // namespace deskhost
