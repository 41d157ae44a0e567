#pragma once

#include <optional>

#include <curl/curl.h>

#include "net/curl_handles.hpp"
#include "net/whatwg_url.hpp"
#include "support/error.hpp"

namespace deskhost::net {

// Hands a checked URL to libcurl so that the host it connects to is the host
// that was checked.
//
// libcurl has its own URL parser, which differs from the WHATWG rules on
// several inputs. So the transfer never sees the caller's raw text: curl
// parses `target.href` (the normalised serialisation, the same text that was
// checked), and that parse must give back the same scheme, host and port, or
// the transfer is refused. The parsed CURLU handle itself is what the easy
// handle uses (CURLOPT_CURLU), so nothing is parsed a third time.
//
// The returned handle must outlive the transfer.
[[nodiscard]] result<curl_url_handle> bind_checked_target(CURL* easy, const url& target);

// The absolute target of a redirect answer of the last transfer on `easy`,
// parsed by the WHATWG rules, or nothing when the answer is no redirect.
// The caller decides whether to follow it (and must check it first).
[[nodiscard]] result<std::optional<url>> redirect_target(CURL* easy);

}  // namespace deskhost::net
