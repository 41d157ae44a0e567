#pragma once

#include <webkit2/webkit2.h>

#include <functional>
#include <string>

#include "framework/main_dispatcher.hpp"
#include "framework/scheme.hpp"

namespace deskhost::gtk {

// The one place that turns a WebKit scheme request into plain values and a
// plain answer back into a WebKit response.
[[nodiscard]] scheme_request to_scheme_request(WebKitURISchemeRequest* request);

// A responder that finishes `request` on the main loop, whatever thread
// answers. It holds a reference on the request until then.
[[nodiscard]] scheme_responder make_webkit_responder(WebKitURISchemeRequest* request, main_dispatcher& main);

// Names the window whose application page sent a request (empty: none), for
// `scheme_request::page`.
using scheme_page_resolver = std::function<std::string(WebKitURISchemeRequest*)>;

// Registers `handler` for `scheme` on `context`, marked secure and
// CORS-enabled so pages treat it like https.
void register_webkit_scheme(WebKitWebContext* context, const char* scheme, scheme_handler handler,
                            main_dispatcher& main, scheme_page_resolver page_of = {});

}  // namespace deskhost::gtk
