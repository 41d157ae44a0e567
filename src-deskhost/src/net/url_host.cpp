/*
 * Turns the host part of a URL into its serialised form. The entry point chooses by the first
 * character and the special flag: bracketed text goes to the IPv6 parser, and hosts of other
 * schemes are checked and escaped as given. The rest are percent-decoded, converted to ASCII and
 * checked, then read as IPv4 when the last label is a number. Addresses pass through a numeric
 * form and are written back from it, so different spellings of one address end in the same text.
 */
#include "net/url_host.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "net/idna.hpp"
#include "net/percent_encoding.hpp"
#include "support/percent_decode.hpp"
#include "support/utf8.hpp"

namespace deskhost::net {

namespace {

constexpr const char* invalid_ipv4 = "invalid IPv4 address";
constexpr const char* invalid_ipv6 = "invalid IPv6 address";
constexpr const char* invalid_domain_character = "invalid domain character";

// '%' is not in this list, so an opaque host may keep its escapes; the domain test below adds it.
bool is_forbidden_host_code_point(unsigned char c) {
    switch (c) {
        case 0x00:
        case '\t':
        case '\n':
        case '\r':
        case ' ':
        case '#':
        case '/':
        case ':':
        case '<':
        case '>':
        case '?':
        case '@':
        case '[':
        case '\\':
        case ']':
        case '^':
        case '|':
            return true;
        default:
            return false;
    }
}

// By the time this runs the host has been percent-decoded, so a '%' still there is a literal one
// and is refused.
bool is_forbidden_domain_code_point(unsigned char c) {
    return is_forbidden_host_code_point(c) || c <= 0x1F || c == '%' || c == 0x7F;
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// The IPv4 number parser: decimal, "0x" hexadecimal or "0" octal. Values are
// saturated well above 2^32, which every caller refuses anyway.
std::optional<std::uint64_t> parse_ipv4_number(std::string_view input) {
    if (input.empty()) {
        return std::nullopt;
    }
    unsigned radix = 10;
    // Once the prefix is gone the rest may be empty: "0x" gives 0, while a lone "0" keeps radix
    // 10. "08" fails, as 8 is no octal digit.
    if (input.size() >= 2 && input[0] == '0' && (input[1] == 'x' || input[1] == 'X')) {
        input.remove_prefix(2);
        radix = 16;
    } else if (input.size() >= 2 && input[0] == '0') {
        input.remove_prefix(1);
        radix = 8;
    }
    std::uint64_t value = 0;
    constexpr std::uint64_t saturated = std::uint64_t{1} << 40;
    for (char c : input) {
        const int digit = hex_digit_value(c);
        if (digit < 0 || static_cast<unsigned>(digit) >= radix) {
            return std::nullopt;
        }
        value = value * radix + static_cast<unsigned>(digit);
        // Capping after each digit keeps the next multiplication, at most 2^40 * 16, inside 64
        // bits however long the input is.
        if (value > saturated) {
            value = saturated;
        }
    }
    return value;
}

// The result has at least one part, even for empty text, so callers may use back(). "1.2." gives
// "1", "2" and an empty part.
std::vector<std::string_view> split_dots(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('.', start);
        if (end == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

using ipv6_pieces = std::array<std::uint16_t, 8>;

// Reads the text between the brackets into eight 16-bit pieces, filled from the left. `piece` is
// the next slot to fill and `compress` the slot just after the "::" gap, which the end of the
// function widens to the needed length.
result<ipv6_pieces> parse_ipv6(std::string_view input) {
    ipv6_pieces address{};
    std::size_t piece = 0;
    std::optional<std::size_t> compress;
    std::size_t p = 0;
    const auto at = [&](std::size_t i) -> int { return i < input.size() ? static_cast<unsigned char>(input[i]) : -1; };
    const auto bad = [] { return fail(error_category::invalid_argument, invalid_ipv6); };

    // A leading colon is valid only as half of "::"; the gap takes slot 0, so piece and compress
    // both become 1.
    if (at(p) == ':') {
        if (at(p + 1) != ':') {
            return bad();
        }
        p += 2;
        ++piece;
        compress = piece;
    }
    while (at(p) != -1) {
        if (piece == 8) {
            return bad();
        }
        if (at(p) == ':') {
            if (compress) {
                return bad();
            }
            // The colon that ends a piece is consumed together with that piece, so a colon found
            // here is the second one of "::".
            ++p;
            ++piece;
            compress = piece;
            continue;
        }
        unsigned value = 0;
        std::size_t length = 0;
        while (length < 4 && at(p) != -1 && hex_digit_value(static_cast<char>(at(p))) >= 0) {
            value = value * 16 + static_cast<unsigned>(hex_digit_value(static_cast<char>(at(p))));
            ++p;
            ++length;
        }
        if (at(p) == '.') {
            // An embedded IPv4 address fills the last two pieces.
            if (length == 0) {
                return bad();
            }
            p -= length;
            if (piece > 6) {
                return bad();
            }
            int numbers_seen = 0;
            while (at(p) != -1) {
                std::optional<unsigned> ipv4_piece;
                if (numbers_seen > 0) {
                    if (at(p) == '.' && numbers_seen < 4) {
                        ++p;
                    } else {
                        return bad();
                    }
                }
                if (at(p) == -1 || !is_digit(static_cast<char>(at(p)))) {
                    return bad();
                }
                while (at(p) != -1 && is_digit(static_cast<char>(at(p)))) {
                    const unsigned number = static_cast<unsigned>(at(p) - '0');
                    if (!ipv4_piece) {
                        ipv4_piece = number;
                    } else if (*ipv4_piece == 0) {
                        // A digit after a zero means a leading zero, as in "01", which is refused
                        // here.
                        return bad();
                    } else {
                        ipv4_piece = *ipv4_piece * 10 + number;
                    }
                    if (*ipv4_piece > 255) {
                        return bad();
                    }
                    ++p;
                }
                // Two decimal numbers share one piece: 1 and 2 make 0x0102, and the slot moves on
                // after the second and the fourth number.
                address[piece] = static_cast<std::uint16_t>(address[piece] * 0x100 + *ipv4_piece);
                ++numbers_seen;
                if (numbers_seen == 2 || numbers_seen == 4) {
                    ++piece;
                }
            }
            if (numbers_seen != 4) {
                return bad();
            }
            break;
        }
        if (at(p) == ':') {
            ++p;
            if (at(p) == -1) {
                return bad();
            }
        } else if (at(p) != -1) {
            return bad();
        }
        address[piece] = static_cast<std::uint16_t>(value);
        ++piece;
    }
    if (compress) {
        // Moves the pieces read after the gap to the right end, last one first, leaving zeros
        // between. For "::1" compress is 1 and piece is 2, so one swap takes address[1] to
        // address[7].
        std::size_t swaps = piece - *compress;
        piece = 7;
        while (piece != 0 && swaps > 0) {
            std::swap(address[piece], address[*compress + swaps - 1]);
            --piece;
            --swaps;
        }
    } else if (piece != 8) {
        return bad();
    }
    return address;
}

std::string serialize_ipv6(const ipv6_pieces& address) {
    // The first longest run of two or more zero pieces becomes "::".
    std::optional<std::size_t> compress;
    // Starting at 1 leaves a single zero piece written as "0", and the strict comparison below
    // keeps the first of equally long runs.
    std::size_t best_length = 1;
    for (std::size_t i = 0; i < 8;) {
        if (address[i] != 0) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < 8 && address[end] == 0) {
            ++end;
        }
        if (end - i > best_length) {
            best_length = end - i;
            compress = i;
        }
        i = end;
    }
    static constexpr char digits[] = "0123456789abcdef";
    std::string out = "[";
    bool ignore_zero = false;
    for (std::size_t i = 0; i < 8; ++i) {
        if (ignore_zero && address[i] == 0) {
            continue;
        }
        ignore_zero = false;
        if (compress == i) {
            // After another piece its trailing ':' is already written, so one more completes the
            // "::"; at the start both are needed.
            out += i == 0 ? "::" : ":";
            ignore_zero = true;
            continue;
        }
        bool leading = true;
        for (int shift = 12; shift >= 0; shift -= 4) {
            const unsigned nibble = (address[i] >> shift) & 0xF;
            if (leading && nibble == 0 && shift != 0) {
                continue;
            }
            leading = false;
            out.push_back(digits[nibble]);
        }
        if (i != 7) {
            out.push_back(':');
        }
    }
    out.push_back(']');
    return out;
}

// Nothing is decoded or lower-cased here, and an empty input gives an empty opaque host, not an
// error.
result<url_host> parse_opaque_host(std::string_view input) {
    for (char c : input) {
        if (is_forbidden_host_code_point(static_cast<unsigned char>(c))) {
            return fail(error_category::invalid_argument, invalid_domain_character);
        }
    }
    std::string text;
    append_percent_encoded(text, input, encode_set::c0_control);
    return url_host{host_type::opaque, std::move(text)};
}

}  // namespace

result<std::uint32_t> parse_ipv4(std::string_view input) {
    std::vector<std::string_view> parts = split_dots(input);
    if (parts.back().empty() && parts.size() > 1) {
        parts.pop_back();
    }
    if (parts.size() > 4) {
        return fail(error_category::invalid_argument, invalid_ipv4);
    }
    std::vector<std::uint64_t> numbers;
    for (std::string_view part : parts) {
        const std::optional<std::uint64_t> number = parse_ipv4_number(part);
        if (!number) {
            return fail(error_category::invalid_argument, invalid_ipv4);
        }
        numbers.push_back(*number);
    }
    for (std::size_t i = 0; i + 1 < numbers.size(); ++i) {
        if (numbers[i] > 255) {
            return fail(error_category::invalid_argument, invalid_ipv4);
        }
    }
    // The last number fills all the bytes the earlier ones leave: up to 2^32 - 1 alone, 2^24 - 1
    // after one number, 255 after three. The shift can be 32, hence the 64-bit type.
    const std::uint64_t limit = std::uint64_t{1} << (8 * (5 - numbers.size()));
    if (numbers.back() >= limit) {
        return fail(error_category::invalid_argument, invalid_ipv4);
    }
    std::uint64_t address = numbers.back();
    for (std::size_t i = 0; i + 1 < numbers.size(); ++i) {
        // For "0x7f.1" this adds 127 << 24 to 1, giving 0x7F000001.
        address += numbers[i] << (8 * (3 - i));
    }
    return static_cast<std::uint32_t>(address);
}

std::string serialize_ipv4(std::uint32_t address) {
    std::string out;
    for (int shift = 24; shift >= 0; shift -= 8) {
        out += std::to_string((address >> shift) & 0xFF);
        if (shift != 0) {
            out.push_back('.');
        }
    }
    return out;
}

bool ends_in_number(std::string_view domain) {
    std::vector<std::string_view> parts = split_dots(domain);
    if (parts.back().empty()) {
        if (parts.size() == 1) {
            return false;
        }
        parts.pop_back();
    }
    const std::string_view last = parts.back();
    if (!last.empty() && std::all_of(last.begin(), last.end(), is_digit)) {
        return true;
    }
    // Only a "0x" form parses here: a decimal or octal number would have been
    // all digits above.
    return parse_ipv4_number(last).has_value();
}

result<url_host> parse_host(std::string_view input, bool special) {
    if (!input.empty() && input.front() == '[') {
        if (input.back() != ']' || input.size() < 2) {
            return fail(error_category::invalid_argument, invalid_ipv6);
        }
        auto address = parse_ipv6(input.substr(1, input.size() - 2));
        if (!address) {
            return fail(address.error());
        }
        return url_host{host_type::ipv6, serialize_ipv6(*address)};
    }
    if (!special) {
        return parse_opaque_host(input);
    }
    if (input.empty()) {
        return fail(error_category::invalid_argument, "empty host");
    }
    // Percent-decoding comes before IDNA, so "%41" is "a" and "%2e" a dot.
    const std::string domain = encode_utf8(decode_utf8_lossy(percent_decode(input)));
    auto ascii = domain_to_ascii(domain);
    if (!ascii) {
        return fail(ascii.error());
    }
    // Checked after decoding and IDNA, since an escape such as "%2F" has become '/' by then; a
    // check on the raw input would miss it.
    for (char c : *ascii) {
        if (is_forbidden_domain_code_point(static_cast<unsigned char>(c))) {
            return fail(error_category::invalid_argument, invalid_domain_character);
        }
    }
    if (ends_in_number(*ascii)) {
        auto address = parse_ipv4(*ascii);
        if (!address) {
            return fail(address.error());
        }
        return url_host{host_type::ipv4, serialize_ipv4(*address)};
    }
    return url_host{host_type::domain, std::move(*ascii)};
}

}  // namespace deskhost::net
