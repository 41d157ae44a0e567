#pragma once

#include "net/whatwg_url.hpp"
#include "services/http/fetch_request.hpp"

namespace deskhost {

// The request that follows a redirect answer with `status` to `target`, by
// the fetch standard's rules: 303 turns anything but HEAD into a GET, 301 and
// 302 turn a POST into a GET, and a request that becomes a GET loses its body
// and the headers describing it; 307 and 308 repeat the request as it was. A
// redirect to another origin drops the credential headers (Authorization,
// Proxy-Authorization, Cookie, Cookie2), so a credential meant for one
// service never reaches another.
[[nodiscard]] fetch_request request_after_redirect(const fetch_request& previous, long status, const net::url& target);

// True for the statuses that redirect: 301, 302, 303, 307, 308.
[[nodiscard]] bool is_redirect_status(long status);

}  // namespace deskhost
