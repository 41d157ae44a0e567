/*
 * Converts header values between raw bytes and UTF-8 text, one character per byte, and tests names
 * against the token alphabet. The two conversions are inverses, but only the one from text can
 * fail.
 */
#include "services/http/header_text.hpp"

#include <cstdint>

namespace deskhost {

std::string header_bytes_to_text(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        const auto byte = static_cast<std::uint8_t>(c);
        if (byte < 0x80) {
            out.push_back(c);
        } else {
            // The byte's top two bits go into the lead and its low six into the continuation: 0xE9
            // becomes C3 A9.
            out.push_back(static_cast<char>(0xC0 | (byte >> 6)));
            out.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
        }
    }
    return out;
}

result<std::string> header_text_to_bytes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto lead = static_cast<std::uint8_t>(text[i]);
        if (lead < 0x80) {
            out.push_back(text[i]);
            continue;
        }
        // Only two-byte sequences C2 80..C3 BF encode U+0080..U+00FF.
        if ((lead == 0xC2 || lead == 0xC3) && i + 1 < text.size()) {
            const auto next = static_cast<std::uint8_t>(text[i + 1]);
            if ((next & 0xC0) == 0x80) {
                // Puts the bits back together: C3 A9 gives 0xC0 | 0x29 = 0xE9. The extra `++i`
                // skips the continuation byte just used.
                out.push_back(static_cast<char>(((lead & 0x03) << 6) | (next & 0x3F)));
                ++i;
                continue;
            }
        }
        return fail(error_category::invalid_argument, "a character above U+00FF cannot be sent in a header");
    }
    return out;
}

bool is_http_token(std::string_view text) {
    if (text.empty()) {
        return false;
    }
    for (char c : text) {
        const bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        // Space, colon, control characters and bytes above 0x7F are outside the set, so none can
        // end a name or method early.
        if (!alnum && std::string_view("!#$%&'*+-.^_`|~").find(c) == std::string_view::npos) {
            return false;
        }
    }
    return true;
}

}  // namespace deskhost
