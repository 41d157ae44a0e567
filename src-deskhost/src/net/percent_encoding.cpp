/*
 * Escapes text byte by byte: the appender puts each byte to the set test and copies it or writes
 * it as '%' and two upper-case hex digits.
 */
#include "net/percent_encoding.hpp"

namespace deskhost::net {

bool in_encode_set(unsigned char c, encode_set set) {
    if (c < 0x20 || c > 0x7E) {
        return true;
    }
    switch (set) {
        case encode_set::c0_control:
            return false;
        case encode_set::fragment:
            return c == ' ' || c == '"' || c == '<' || c == '>' || c == '`';
        case encode_set::query:
            return c == ' ' || c == '"' || c == '#' || c == '<' || c == '>';
        case encode_set::special_query:
            return in_encode_set(c, encode_set::query) || c == '\'';
        case encode_set::path:
            return in_encode_set(c, encode_set::query) || c == '?' || c == '`' || c == '{' || c == '}';
        case encode_set::userinfo:
            return in_encode_set(c, encode_set::path) || c == '/' || c == ':' || c == ';' || c == '=' || c == '@' ||
                   c == '[' || c == '\\' || c == ']' || c == '^' || c == '|';
    }
    return true;
}

void append_percent_encoded(std::string& out, std::string_view utf8, encode_set set) {
    static constexpr char digits[] = "0123456789ABCDEF";
    for (char ch : utf8) {
        // Unsigned, since a negative char would index the digit table out of range; the two bytes
        // C3 A9 become "%C3%A9".
        const auto c = static_cast<unsigned char>(ch);
        // '%' itself is in none of the sets, so escapes already in the text, such as "%2F", pass
        // through unchanged.
        if (in_encode_set(c, set)) {
            out.push_back('%');
            out.push_back(digits[c >> 4]);
            out.push_back(digits[c & 0x0F]);
        } else {
            out.push_back(ch);
        }
    }
}

}  // namespace deskhost::net
