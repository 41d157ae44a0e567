/*
 * Builds and parses the addresses of response bodies, and makes and compares the random tokens in
 * them. Building and parsing share one prefix, and the parser accepts a single spelling for each
 * rid, the one body_url writes.
 */
#include "services/http/body_address.hpp"

#include <algorithm>
#include <array>
#include <charconv>

#include <sodium.h>

namespace deskhost {

namespace {

constexpr std::size_t token_bytes = 16;
constexpr std::size_t token_digits = 2 * token_bytes;

std::string url_prefix() {
    return std::string(http_body_scheme) + "://localhost/http-body/";
}

bool is_token(std::string_view text) {
    return text.size() == token_digits && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

}  // namespace

result<std::string> new_body_token() {
    // A local static is initialised once even when several threads arrive together, so a failed
    // result also stays for the life of the process.
    static const int ready = sodium_init();  // idempotent; < 0 only without a random source
    if (ready < 0) {
        return fail(error_category::internal, "http: no random source for a body token");
    }
    std::array<unsigned char, token_bytes> random{};
    randombytes_buf(random.data(), random.size());
    // The extra place is for the terminating zero that sodium_bin2hex writes; the returned string
    // leaves it out.
    std::array<char, token_digits + 1> hex{};
    sodium_bin2hex(hex.data(), hex.size(), random.data(), random.size());
    return std::string(hex.data(), token_digits);
}

std::string body_url(std::uint64_t rid, std::string_view token) {
    return url_prefix() + std::to_string(rid) + "/" + std::string(token);
}

std::optional<body_address> parse_body_url(std::string_view uri) {
    const std::string prefix = url_prefix();
    if (!uri.starts_with(prefix)) {
        return std::nullopt;
    }
    uri.remove_prefix(prefix.size());
    const auto slash = uri.find('/');
    // Refusing a leading zero rules out rid 0 as well as second spellings such as "007".
    if (slash == std::string_view::npos || slash == 0 || uri[0] == '0') {
        return std::nullopt;
    }
    const std::string_view digits = uri.substr(0, slash);
    const std::string_view token = uri.substr(slash + 1);
    body_address out;
    const auto [end, code] = std::from_chars(digits.data(), digits.data() + digits.size(), out.rid);
    // A number too large for 64 bits shows in the error code, while "12x" parses as 12 and is
    // caught because the end falls short.
    if (code != std::errc() || end != digits.data() + digits.size() || !is_token(token)) {
        return std::nullopt;
    }
    out.token = std::string(token);
    return out;
}

bool same_body_token(std::string_view a, std::string_view b) {
    // The lengths must match first, since sodium_memcmp reads the same count from both sides.
    return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace deskhost
