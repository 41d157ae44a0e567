#pragma once

#include <optional>
#include <span>
#include <string>

#include "framework/app_identity.hpp"
#include "lib/build_kind.hpp"

namespace deskhost {

// The answer to "--version" or "--help" anywhere on the command line: the
// text to print before exiting with status 0, without opening a window or
// reaching a running station (a second launch would otherwise hand the flag
// over as if it were a link). Nothing when the station should start.
[[nodiscard]] std::optional<std::string> command_line_answer(std::span<char* const> argv, const app_identity& identity,
                                                             build_kind kind, bool automation_available);

}  // namespace deskhost
