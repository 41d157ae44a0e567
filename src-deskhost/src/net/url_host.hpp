#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "support/error.hpp"

namespace deskhost::net {

enum class host_type {
    domain,  // an ASCII domain after IDNA processing, lower case
    ipv4,    // serialised as four decimal numbers
    ipv6,    // serialised compressed, in brackets
    opaque,  // the host of a non-special URL, percent-encoded as given
    empty,   // "" (file URLs)
};

struct url_host {
    host_type type = host_type::empty;
    std::string text;  // the serialised host, as it appears in the href
};

// The WHATWG host parser. `input` is UTF-8 text taken from the URL (still
// percent-encoded); `special` selects the domain rules of special schemes,
// otherwise the host is opaque.
[[nodiscard]] result<url_host> parse_host(std::string_view input, bool special);

// Parsers of the IP address forms, exposed for tests: "0x7f.1" is 127.0.0.1.
[[nodiscard]] result<std::uint32_t> parse_ipv4(std::string_view input);
[[nodiscard]] std::string serialize_ipv4(std::uint32_t address);

// True when the last label of `domain` is a number, so the standard treats the
// whole host as an IPv4 address ("example.1" is an invalid IPv4 address).
[[nodiscard]] bool ends_in_number(std::string_view domain);

}  // namespace deskhost::net
