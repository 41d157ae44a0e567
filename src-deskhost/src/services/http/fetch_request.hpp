#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "net/allow_list.hpp"
#include "net/whatwg_url.hpp"
#include "services/http/response_head.hpp"
#include "support/error.hpp"

namespace deskhost {

// One request as the HTTP service will send it: checked, in wire form.
struct fetch_request {
    std::string method;
    net::url target;
    http_header_list headers;  // wire bytes
    std::optional<std::string> body;
    // 0: a redirect answer is handed to the page as it is.
    int max_redirections = 20;
    std::optional<long> connect_timeout_ms;
    // The whole request, redirects and body included; none by default.
    std::optional<long> timeout_ms;
};

// The most redirects one request follows, whatever the page asks.
inline constexpr int max_redirections_limit = 20;

// Checks that `target` may be fetched: https, a host of the allow-list, and
// no credentials in the URL (they would be sent as an Authorization the page
// never wrote). Nothing is sent anywhere before this passes.
[[nodiscard]] result<void> check_in_scope(const net::url& target, const net::allow_list& scope);

// Reads the page's request description:
//   {method: text, url: text, headers?: [[name, value], ...], body?: base64 text | null,
//    maxRedirections?: integer, connectTimeout?: integer (ms), timeout?: integer (ms)}
// The URL is parsed by the WHATWG rules and checked against the scope.
// Headers the HTTP client owns (Host, Content-Length, Transfer-Encoding,
// Connection and other hop-by-hop ones, Accept-Encoding) are dropped, as a
// browser's fetch drops them; a header with a line break is refused.
[[nodiscard]] result<fetch_request> parse_fetch_request(const nlohmann::json& config, const net::allow_list& scope);

}  // namespace deskhost
