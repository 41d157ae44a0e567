#pragma once

#include <string>
#include <string_view>

#include "support/error.hpp"

namespace deskhost {

// HTTP header values are bytes. Pages see them as byte strings (each
// character U+0000..U+00FF, the way browsers decode them as Latin-1), and
// JSON carries those characters as UTF-8. These convert between the two so a
// header survives the round trip byte for byte.

// Wire bytes → text for the page: each byte becomes the character of that value.
[[nodiscard]] std::string header_bytes_to_text(std::string_view bytes);

// Text from the page → wire bytes. A character above U+00FF has no byte form
// and is refused, as a browser's Headers object refuses it.
[[nodiscard]] result<std::string> header_text_to_bytes(std::string_view text);

// An RFC 9110 token: header names and methods.
[[nodiscard]] bool is_http_token(std::string_view text);

}  // namespace deskhost
