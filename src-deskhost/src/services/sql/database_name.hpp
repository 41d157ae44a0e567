#pragma once

#include <string>
#include <string_view>

#include "support/error.hpp"

namespace deskhost {

// Parses the name a page uses to open a database, "sqlite:{file}", and returns
// {file}. The file always lives directly in the app-config directory, so a name
// that could point anywhere else (separators, ".", "..", NUL, empty) is refused
// rather than cleaned: a page must not be able to reach other files.
[[nodiscard]] result<std::string> parse_database_name(std::string_view db);

}  // namespace deskhost
