#pragma once

#include <string>

#include "framework/app_dirs.hpp"

namespace deskhost::gtk {

// The application's per-user directories under the XDG base directories,
// each named after `identifier`, and the resource directory next to the
// running executable.
[[nodiscard]] app_dirs resolve_xdg_dirs(const std::string& identifier);

}  // namespace deskhost::gtk
