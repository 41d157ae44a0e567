#pragma once

#include <string>
#include <string_view>

namespace deskhost {

// True when `text` is well-formed UTF-8 (no overlongs, surrogates or values
// above U+10FFFF).
[[nodiscard]] bool is_valid_utf8(std::string_view text);

// Copies `text`, replacing every ill-formed sequence with U+FFFD, so text
// from the operating system reaches the page without loss where it is valid.
[[nodiscard]] std::string make_valid_utf8(std::string_view text);

}  // namespace deskhost
