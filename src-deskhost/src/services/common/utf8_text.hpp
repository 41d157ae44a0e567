#pragma once

#include <string>
#include <string_view>

namespace deskhost {

// Returns `bytes` as valid UTF-8, replacing every ill-formed sequence with
// U+FFFD. JSON text must be UTF-8, and bytes from outside (a database column,
// a response header) are not guaranteed to be; the JSON writer would throw on
// them instead of answering the page.
[[nodiscard]] std::string to_valid_utf8(std::string_view bytes);

}  // namespace deskhost
