#pragma once

#include <filesystem>

#include "framework/app_dirs.hpp"
#include "support/error.hpp"

namespace deskhost {

// The resource directory (next to the executable), or why it is unknown.
[[nodiscard]] result<std::filesystem::path> resolve_resource_dir(const app_dirs& dirs);

}  // namespace deskhost
