#pragma once

#include <filesystem>
#include <string>

#include "framework/app_dirs.hpp"
#include "framework/user_dirs.hpp"

namespace deskhost::gtk {

// The application's per-user directories under the XDG base directories,
// each named after `identifier`, and the resource directory next to the
// running executable.
[[nodiscard]] app_dirs resolve_xdg_dirs(const std::string& identifier);

// The user's own directories: the XDG base directories, the XDG user-dirs
// configuration, and the environment.
[[nodiscard]] user_dirs resolve_user_dirs(const std::filesystem::path& home);

}  // namespace deskhost::gtk
