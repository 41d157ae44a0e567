#pragma once

#include <string_view>

namespace deskhost {

// The script the host injects into every page at document start, before any
// page script. It defines `window.__DESKHOST__` — `invoke(command, args)`,
// `listen(event, callback)` (resolving to an unlisten function) and
// `emit(event, payload)` — over the web view's message channel named
// `page_bridge_channel`, and `window.__DESKHOST_IPC__.deliver` through which
// the host hands events in. Its hash goes into the page's script-src.
[[nodiscard]] std::string_view page_bridge_script();

inline constexpr const char* page_bridge_channel = "deskhost";

}  // namespace deskhost
