/*
 * Escapes text in two steps: it is first repaired to valid UTF-8, then walked byte by byte. The
 * repair lets the loop recognise a C1 control from its first two bytes and copy other multi-byte
 * characters through unchanged.
 */
#include "support/log_text.hpp"

#include <array>

#include "support/utf8.hpp"

namespace deskhost {

namespace {

constexpr std::array<char, 16> hex_digits = {'0', '1', '2', '3', '4', '5', '6', '7',
                                             '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};

// Two digits are written even for small values, so byte 0x07 gives "07".
void append_hex(std::string& out, unsigned char byte) {
    out.push_back(hex_digits[byte >> 4U]);
    out.push_back(hex_digits[byte & 0x0FU]);
}

}  // namespace

std::string escape_for_log(std::string_view text) {
    const std::string valid = make_valid_utf8(text);
    std::string out;
    out.reserve(valid.size());
    for (std::size_t i = 0; i < valid.size(); ++i) {
        const auto byte = static_cast<unsigned char>(valid[i]);
        if (byte == '\n') {
            out += "\\n";
        } else if (byte == '\r') {
            out += "\\r";
        } else if (byte == '\t') {
            out += "\\t";
        } else if (byte == '\\') {
            out += "\\\\";
        } else if (byte < 0x20 || byte == 0x7F) {
            out += "\\x";
            append_hex(out, byte);
        } else if (byte == 0xC2 && i + 1 < valid.size() && static_cast<unsigned char>(valid[i + 1]) < 0xA0) {
            // U+0080..U+009F: C2 followed by 80..9F (valid UTF-8, so never below 80).
            out += "\\u{";
            append_hex(out, static_cast<unsigned char>(valid[++i]));
            out += "}";
        } else {
            out.push_back(valid[i]);
        }
    }
    return out;
}

}  // namespace deskhost
