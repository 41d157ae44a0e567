/*
 * Turns each three bytes into four characters, writing into a string already filled with '='. The
 * tail code therefore overwrites only the characters that carry data, and the padding is what
 * remains.
 */
#include "services/http/base64_text.hpp"

#include <cstdint>

namespace deskhost {

std::string base64_encode(std::string_view bytes) {
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out((bytes.size() + 2) / 3 * 4, '=');
    const auto* in = reinterpret_cast<const std::uint8_t*>(bytes.data());
    std::size_t i = 0;
    std::size_t o = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t triple = (std::uint32_t{in[i]} << 16) | (std::uint32_t{in[i + 1]} << 8) | in[i + 2];
        out[o++] = alphabet[(triple >> 18) & 63];
        out[o++] = alphabet[(triple >> 12) & 63];
        out[o++] = alphabet[(triple >> 6) & 63];
        out[o++] = alphabet[triple & 63];
    }
    if (const std::size_t rest = bytes.size() - i; rest > 0) {
        // Missing bytes count as zero bits: "M" (0x4D) becomes 0x4D0000, whose first two indexes
        // are 19 and 16, giving "TQ==".
        const std::uint32_t triple = (std::uint32_t{in[i]} << 16) | (rest == 2 ? std::uint32_t{in[i + 1]} << 8 : 0);
        out[o++] = alphabet[(triple >> 18) & 63];
        out[o++] = alphabet[(triple >> 12) & 63];
        if (rest == 2) {
            out[o++] = alphabet[(triple >> 6) & 63];
        }
    }
    return out;
}

}  // namespace deskhost
