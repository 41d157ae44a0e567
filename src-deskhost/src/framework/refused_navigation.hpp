#pragma once

#include <string>
#include <string_view>

namespace deskhost {

// The host log line for a top-level navigation the window refused, naming
// only the target's origin ("https://host:port", or "scheme:" for a URL
// without an authority): a path, query or user part may carry a secret.
[[nodiscard]] std::string refused_navigation_line(std::string_view target);

}  // namespace deskhost
