#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace deskhost {

// The deep link carried by a launch's arguments (program path excluded):
// exactly one argument, which parses as an absolute URL whose scheme is one of
// `schemes` (compared without case, as URL schemes are). Anything else — no
// argument, two arguments, another scheme, a relative path — carries none.
[[nodiscard]] std::optional<std::string> deep_link_from_args(std::span<const std::string> args,
                                                             const std::vector<std::string>& schemes);

}  // namespace deskhost
