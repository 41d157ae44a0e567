#pragma once

#include "framework/host_runtime.hpp"
#include "framework/invoke_router.hpp"
#include "framework/window_ops.hpp"
#include "framework/app_identity.hpp"

namespace deskhost {

// Registers the application, web-view and window operations of the main
// window's grant table. Answers (window commands take an optional `label`;
// another label than the window's is refused):
//   plugin:app|name / version / identifier / app_framework_version → text
//   plugin:app|bundle_type → null (not known to this build)
//   plugin:app|supports_multiple_windows → false
//   plugin:webview|get_all_webviews → [{label, windowLabel}]
//   plugin:webview|webview_position → {x: 0, y: 0} (the web view fills its window)
//   plugin:webview|webview_size → {width, height} (the window's inner size)
//   plugin:window|get_all_windows → [label]
//   plugin:window|title → text;  set_title {value: text} → null
//   plugin:window|is_maximized, is_minimized, is_fullscreen, is_focused, is_visible, is_decorated,
//                 is_resizable, is_always_on_top, is_maximizable, is_minimizable, is_closable,
//                 is_enabled → boolean
//   plugin:window|inner_size, outer_size → {width, height};  inner_position, outer_position → {x, y}
//   plugin:window|scale_factor → number;  theme → "light" | "dark"
//   plugin:window|minimize, maximize, internal_toggle_maximize, close → null
//   plugin:resources|close {rid} → refused: this host hands out no resources
// Granted operations this platform cannot offer (tray, menus, images, the
// app's back-button listener, developer tools, monitors and cursor, mobile
// activity and scene queries) are refused with "... is not supported on this
// platform". `window` and `identity` must outlive the router.
void register_app_window_service(invoke_router& router, host_runtime& runtime, window_ops& window,
                                 const app_identity& identity);

}  // namespace deskhost
