/*
 * Decodes percent escapes in a single pass, so a "%" that was itself decoded never starts another
 * escape.
 */
#include "support/percent_decode.hpp"

namespace deskhost {

int hex_digit_value(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

std::string percent_decode(std::string_view input) {
    std::string out;
    out.reserve(input.size());
    for (std::size_t i = 0; i < input.size(); ++i) {
        // Both digits must lie inside the input; for "%2" at the end or "%zz", low stays -1 and
        // the "%" is copied alone.
        const int high = input[i] == '%' && i + 2 < input.size() ? hex_digit_value(input[i + 1]) : -1;
        const int low = high >= 0 ? hex_digit_value(input[i + 2]) : -1;
        if (low >= 0) {
            out.push_back(static_cast<char>(high * 16 + low));
            i += 2;
        } else {
            out.push_back(input[i]);
        }
    }
    return out;
}

}  // namespace deskhost
