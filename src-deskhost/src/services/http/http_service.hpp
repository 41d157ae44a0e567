#pragma once

#include <memory>

#include "framework/host_runtime.hpp"
#include "framework/invoke_router.hpp"
#include "framework/scheme.hpp"
#include "net/allow_list.hpp"
#include "net/net_session.hpp"
#include "services/http/fetch_engine.hpp"

namespace deskhost {

struct http_service_config {
    // Only https URLs whose host is one of these base domains or a subdomain.
    net::allow_list scope;
    // The TLS rule (verification always on; the extra CA of development builds).
    std::shared_ptr<const net::net_session> session;
    fetch_engine_limits limits{};
};

// Registers the HTTP service on the invoke channel. Requests run on the
// service's network thread; a URL outside the scope is refused before any
// network traffic, and so is a redirect that leaves it.
//   plugin:http|fetch             {clientConfig: {method, url, headers?: [[name, value]], body?: base64 | null,
//                                                 maxRedirections?: int, connectTimeout?: int ms,
//                                                 timeout?: int ms (the whole request)}} → rid
//   plugin:http|fetch_send        {rid} → {status, statusText, headers: [[name, value]], url, rid, bodyUrl}
//   plugin:http|fetch_read_body   {rid} → {data: base64, done: boolean}
//   GET {bodyUrl}                 → the same read as bytes (body_scheme.hpp), the page's bulk path
//   plugin:http|fetch_cancel      {rid} → null   (before or after the response head)
//   plugin:http|fetch_cancel_body {rid} → null
// A request belongs to the page that started it: when that page ends (see
// event_hub::end_page), its requests are cancelled.
// Header names and values are byte strings (characters U+0000..U+00FF), as a
// browser's Headers object holds them. Request bodies and fetch_read_body's
// answers travel as base64 inside JSON; a response body read at its `bodyUrl`
// travels as bytes: a mebibyte of base64 costs tens of milliseconds to write
// and parse as JSON text, a copy of the bytes costs almost nothing.
// Answers the handler of the body scheme (`http_body_scheme`), which shares
// the service's requests; the caller registers it.
[[nodiscard]] scheme_handler register_http_service(invoke_router& router, host_runtime& runtime,
                                                   http_service_config config);

}  // namespace deskhost
