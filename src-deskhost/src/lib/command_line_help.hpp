#pragma once

#include <optional>
#include <span>
#include <string>

#include "framework/app_identity.hpp"
#include "lib/build_kind.hpp"

namespace deskhost {

// What the command line gets instead of a station: a text, where it goes and
// the exit status.
struct command_line_reply {
    std::string text;
    int status = 0;
    bool to_standard_error = false;
};

// The reply to "--version" or "--help" anywhere on the command line (status
// 0), or to "--automation" in a build that cannot be driven by WebDriver
// (refused, status 2): answered without opening a window or reaching a
// running station, which would otherwise take the flag for a link. Nothing
// when the station should start.
[[nodiscard]] std::optional<command_line_reply> command_line_answer(std::span<char* const> argv,
                                                                    const app_identity& identity, build_kind kind,
                                                                    bool automation_available);

}  // namespace deskhost
