#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "net/url_host.hpp"
#include "support/error.hpp"

namespace deskhost::net {

// An absolute URL parsed by the WHATWG URL standard (the parser browsers and
// Node's `URL` use), without a base URL. All special schemes (http, https, ws,
// wss, ftp, file) follow their own rules; any other scheme is parsed as a
// non-special URL with an opaque host or an opaque path.
//
// Normalisation done while parsing: scheme and domain lower-cased, IDNA to
// ASCII, IPv4 number forms ("0x7f.1") and IPv6 compressed, default port
// dropped, "\" as "/" in special URLs, leading and trailing C0 controls and
// spaces trimmed, tabs and newlines removed anywhere, "." and ".." segments
// (also "%2e" forms) resolved, and the rest percent-encoded per component.
struct url {
    std::string href;      // the serialised URL; parsing `href` again gives the same URL
    std::string scheme;    // without ":"
    std::string username;  // percent-encoded
    std::string password;  // percent-encoded
    std::optional<url_host> host;
    std::optional<std::uint16_t> port;    // absent when none or the scheme's default
    std::string path;                     // serialised ("/a/b", or the opaque path)
    std::optional<std::string> query;     // without "?"
    std::optional<std::string> fragment;  // without "#"

    // The host as text, "" when the URL has none (`URL.hostname`).
    [[nodiscard]] std::string_view hostname() const { return host ? std::string_view(host->text) : ""; }
};

// Parses `input` (UTF-8). Failures carry a short description such as
// "relative URL without a base", "invalid port number", "empty host",
// "invalid IPv6 address" or "invalid international domain name".
[[nodiscard]] result<url> parse_url(std::string_view input);

[[nodiscard]] bool is_special_scheme(std::string_view scheme);
[[nodiscard]] std::optional<std::uint16_t> default_port(std::string_view scheme);

}  // namespace deskhost::net
