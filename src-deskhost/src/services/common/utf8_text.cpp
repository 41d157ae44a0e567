/*
 * Cleans a byte string in one forward pass. The lead byte decides how long a sequence may be and
 * which second bytes it allows; the copy loop then takes the whole sequence or replaces a single
 * byte. Each round consumes at least one byte, so the loop ends.
 */
#include "services/common/utf8_text.hpp"

#include <cstdint>

namespace deskhost {

namespace {

constexpr std::string_view replacement_character = "\xEF\xBF\xBD";

// Length of the well-formed UTF-8 sequence at the start of `s`, or 0 when it
// is ill-formed (Unicode table 3-7: no overlongs, no surrogates, <= U+10FFFF).
std::size_t well_formed_length(std::string_view s) {
    auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(s[i]); };
    // The size check comes first, so a sequence cut off by the end of the text is ill-formed and
    // nothing is read past it.
    auto in = [&](std::size_t i, std::uint8_t lo, std::uint8_t hi) {
        return i < s.size() && byte(i) >= lo && byte(i) <= hi;
    };
    const std::uint8_t b0 = byte(0);
    if (b0 <= 0x7F) {
        return 1;
    }
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        return in(1, 0x80, 0xBF) ? 2 : 0;
    }
    if (b0 >= 0xE0 && b0 <= 0xEF) {
        const std::uint8_t lo = b0 == 0xE0 ? 0xA0 : 0x80;
        const std::uint8_t hi = b0 == 0xED ? 0x9F : 0xBF;
        return in(1, lo, hi) && in(2, 0x80, 0xBF) ? 3 : 0;
    }
    if (b0 >= 0xF0 && b0 <= 0xF4) {
        const std::uint8_t lo = b0 == 0xF0 ? 0x90 : 0x80;
        const std::uint8_t hi = b0 == 0xF4 ? 0x8F : 0xBF;
        return in(1, lo, hi) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
    }
    return 0;
}

}  // namespace

std::string to_valid_utf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    while (!bytes.empty()) {
        const std::size_t length = well_formed_length(bytes);
        if (length == 0) {
            out.append(replacement_character);
            // Skipping one byte lets the scan pick up again at the next: E2 82 41 gives two
            // replacement characters and then keeps the "A".
            bytes.remove_prefix(1);
        } else {
            out.append(bytes.substr(0, length));
            bytes.remove_prefix(length);
        }
    }
    return out;
}

}  // namespace deskhost
