#pragma once

#include <string>
#include <string_view>

namespace deskhost {

// `text` made safe for one line of a log read on a terminal: control
// characters become visible escapes, so outside text can neither start a
// line of its own nor send the terminal an escape sequence. Line feed,
// carriage return and tab become \n, \r and \t; the other C0 controls and DEL
// become \xNN; the C1 controls (U+0080..U+009F) become \u{NN}; a backslash is
// doubled, so an escape in the log always stands for a control character.
// Bytes that are not UTF-8 become U+FFFD first.
[[nodiscard]] std::string escape_for_log(std::string_view text);

}  // namespace deskhost
