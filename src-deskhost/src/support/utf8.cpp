/*
 * Validates, decodes and encodes UTF-8 around one reader that classifies a single sequence at a
 * time. Validation stops at the first bad sequence, while lossy decoding puts U+FFFD in its place
 * and continues behind it. Both advance by the length the reader reports, which is at least 1, so
 * their loops end. Repairing text copies valid input as it is and otherwise decodes and re-encodes
 * it.
 */
#include "support/utf8.hpp"

#include <cstddef>
#include <cstdint>

namespace deskhost {

namespace {

constexpr char32_t replacement_character = 0xFFFD;

// Outcome of reading one sequence: how many bytes it spans, the code point,
// and whether it is complete and valid. Follows the "maximal subpart" rule of
// the Unicode standard, so an ill-formed sequence consumes as few bytes as a
// conforming decoder would.
struct sequence {
    std::size_t length = 1;
    char32_t code_point = replacement_character;
    bool valid = false;
    bool truncated = false;  // valid so far, but the input ended
};

// Needs `at` to be inside `bytes`. The lead byte fixes how many bytes follow, its own payload bits
// and the range allowed for the second byte; each later byte then adds six bits. For E2 82 AC the
// value goes from 0x2 to 0x82 to 0x20AC.
sequence read_sequence(std::string_view bytes, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
    const std::uint8_t lead = byte(at);
    if (lead < 0x80) {
        return {1, lead, true, false};
    }
    std::size_t needed = 0;
    char32_t value = 0;
    std::uint8_t lower = 0x80;
    std::uint8_t upper = 0xBF;
    // C0 and C1 could only start overlong forms, so they fall through to the last branch with
    // stray continuation bytes and F5 to FF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        needed = 1;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        needed = 2;
        value = lead & 0x0F;
        if (lead == 0xE0) {
            lower = 0xA0;  // no overlong forms
        } else if (lead == 0xED) {
            upper = 0x9F;  // no surrogates
        }
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        needed = 3;
        value = lead & 0x07;
        if (lead == 0xF0) {
            // A second byte below 90 would encode a value under U+10000, which has a shorter form.
            lower = 0x90;
        } else if (lead == 0xF4) {
            upper = 0x8F;  // nothing above U+10FFFF
        }
    } else {
        // The defaults describe an invalid sequence of one byte.
        return {};
    }
    std::size_t consumed = 1;
    for (std::size_t i = 0; i < needed; ++i) {
        if (at + consumed >= bytes.size()) {
            return {consumed, replacement_character, false, true};
        }
        const std::uint8_t next = byte(at + consumed);
        if (next < lower || next > upper) {
            // The offending byte is not counted, so it is read again as a new lead: E2 82 41 gives
            // one bad sequence of length 2, then "A".
            return {consumed, replacement_character, false, false};
        }
        // The narrowed range applies to the second byte only; later ones may be anything from 80
        // to BF.
        lower = 0x80;
        upper = 0xBF;
        value = (value << 6) | (next & 0x3F);
        ++consumed;
    }
    return {consumed, value, true, false};
}

}  // namespace

result<void> validate_utf8(std::string_view bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
        const sequence seq = read_sequence(bytes, at);
        if (!seq.valid) {
            if (seq.truncated) {
                return fail(error_category::invalid_argument,
                            "incomplete utf-8 byte sequence from index " + std::to_string(at));
            }
            return fail(error_category::invalid_argument, "invalid utf-8 sequence of " + std::to_string(seq.length) +
                                                              " bytes from index " + std::to_string(at));
        }
        at += seq.length;
    }
    return {};
}

std::u32string decode_utf8_lossy(std::string_view bytes) {
    std::u32string out;
    // Each sequence takes at least one byte, so there are never more code points than bytes.
    out.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size();) {
        const sequence seq = read_sequence(bytes, at);
        out.push_back(seq.valid ? seq.code_point : replacement_character);
        at += seq.length;
    }
    return out;
}

// The value's size picks one to four bytes, and the lead byte takes the top bits: U+00E9 becomes
// C3 A9.
void append_utf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string encode_utf8(std::u32string_view code_points) {
    std::string out;
    out.reserve(code_points.size());
    for (char32_t cp : code_points) {
        append_utf8(out, cp);
    }
    return out;
}

bool is_valid_utf8(std::string_view bytes) {
    return validate_utf8(bytes).has_value();
}

std::string make_valid_utf8(std::string_view bytes) {
    if (is_valid_utf8(bytes)) {
        return std::string(bytes);
    }
    // The result can be longer than the input, since U+FFFD takes three bytes: a lone FF becomes
    // EF BF BD.
    return encode_utf8(decode_utf8_lossy(bytes));
}

}  // namespace deskhost
