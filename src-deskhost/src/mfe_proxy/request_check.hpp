#pragma once

#include <string_view>
#include <variant>

#include "framework/scheme.hpp"
#include "net/allow_list.hpp"
#include "net/whatwg_url.hpp"

namespace deskhost::mfe_proxy {

// The outcome of checking an `mfeproxy` request: the target URL to fetch, or
// the answer that refuses it.
using check_outcome = std::variant<net::url, scheme_response>;

// Reads "mfeproxy://proxy/{target encoded as one URI component}" and decides,
// in this order: a target is present in the path; it percent-decodes to
// UTF-8; it parses as an absolute WHATWG URL; its scheme is https and its host
// is on the allow-list. Pure: no I/O and no shared state.
[[nodiscard]] check_outcome check_request(std::string_view request_uri, const net::allow_list& allowed);

// The path of the request URI: after the scheme and the authority, before
// any "?" or "#". The authority word ("proxy") is not looked at.
[[nodiscard]] std::string_view request_path(std::string_view request_uri);

}  // namespace deskhost::mfe_proxy
