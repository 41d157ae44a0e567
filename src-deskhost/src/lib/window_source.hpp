#pragma once

#include <string>
#include <string_view>

#include "lib/build_kind.hpp"

namespace deskhost {

// Where the main window loads the shell from. The page's origin is the only
// one its navigation and invoke channel accept.
struct window_source {
    std::string origin;
    std::string url;
};

// The web development server (`npm run dev -w @varnoq/shell-deskhost`), whose
// pages reload as the shell's sources change.
inline constexpr std::string_view dev_server_origin = "http://localhost:3100";
// Set to "1" to open the window on the development server instead of the
// embedded files. Development builds only; a release build ignores it.
inline constexpr const char* dev_server_variable = "DESKHOST_DEV_SERVER";

// The embedded start page under `app_origin`, or the development server when
// a development build is asked for it (`dev_server_setting` is the variable's
// value, null when unset). Pure.
[[nodiscard]] window_source main_window_source(build_kind kind, const char* dev_server_setting,
                                               std::string_view app_origin, std::string_view start_page);

}  // namespace deskhost
