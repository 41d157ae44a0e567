#pragma once

#include <string>
#include <string_view>

namespace deskhost {

// The value of one hexadecimal digit, or -1.
[[nodiscard]] int hex_digit_value(char c);

// "%" followed by two hexadecimal digits becomes that byte; any other "%"
// and every other byte stay as they are. Never fails.
[[nodiscard]] std::string percent_decode(std::string_view input);

}  // namespace deskhost
