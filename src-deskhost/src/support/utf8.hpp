#pragma once

#include <string>
#include <string_view>

#include "support/error.hpp"

namespace deskhost {

// Checks that `bytes` is well-formed UTF-8 (no overlong forms, no surrogates,
// nothing above U+10FFFF). The error says where and what, in the wording of
// a strict decoder: "invalid utf-8 sequence of 1 bytes from index 0" or
// "incomplete utf-8 byte sequence from index 3".
[[nodiscard]] result<void> validate_utf8(std::string_view bytes);

// Decodes UTF-8 into code points. Every ill-formed sequence becomes U+FFFD,
// as the WHATWG "UTF-8 decode without BOM" does; a leading BOM is kept.
[[nodiscard]] std::u32string decode_utf8_lossy(std::string_view bytes);

// Appends the UTF-8 form of `code_point` (which must be a scalar value).
void append_utf8(std::string& out, char32_t code_point);

[[nodiscard]] std::string encode_utf8(std::u32string_view code_points);

// True when `bytes` is well-formed UTF-8.
[[nodiscard]] bool is_valid_utf8(std::string_view bytes);

// `bytes` as valid UTF-8, every ill-formed sequence replaced with U+FFFD, so
// text from outside (the operating system, a database column, a header)
// reaches JSON and the page without loss where it is valid.
[[nodiscard]] std::string make_valid_utf8(std::string_view bytes);

}  // namespace deskhost
