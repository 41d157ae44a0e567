#pragma once

#include <string>
#include <string_view>

#include "support/percent_decode.hpp"

namespace deskhost::net {

// The percent-encode sets of the WHATWG URL standard, from the narrowest up.
enum class encode_set {
    c0_control,     // C0 controls and everything above U+007E
    fragment,       // + space " < > `
    query,          // C0 + space " # < >
    special_query,  // query + '
    path,           // query + ? ` { }  ("^" stays, as in browsers today)
    userinfo,       // path + / : ; = @ [ \ ] ^ |
};

// Whether the byte `c` must be percent-encoded in `set`. Bytes of 0x80 and
// above are in every set.
[[nodiscard]] bool in_encode_set(unsigned char c, encode_set set);

// Percent-encodes every byte of `utf8` that is in `set` and appends the result.
void append_percent_encoded(std::string& out, std::string_view utf8, encode_set set);

}  // namespace deskhost::net
