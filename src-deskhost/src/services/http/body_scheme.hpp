#pragma once

#include <memory>

#include "framework/scheme.hpp"
#include "services/http/fetch_engine.hpp"

namespace deskhost {

// Answers GET "ipc://localhost/http-body/{rid}/{token}" (the head's `bodyUrl`):
// the next piece of that response's body as plain bytes, the same read as
// plugin:http|fetch_read_body without the base64 text inside JSON, so a large
// body costs a copy, not a serialisation. One read per request; the page asks
// for the next piece only when it wants more, so a body nobody reads still
// holds its transfer paused in the host.
//   200: the bytes, "X-Http-Body-Done: 1" on the last piece ("0" before it)
//   502: the request failed or was cancelled; the body is the host's message
//   404: no such request for this page (ended, another page's, wrong token)
// Only the application's own page may read (the platform names it in
// `scheme_request::page`); the answer allows only that page's origin.
[[nodiscard]] scheme_handler make_body_scheme_handler(std::shared_ptr<fetch_engine> engine);

}  // namespace deskhost
