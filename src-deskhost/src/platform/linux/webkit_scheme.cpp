#include "platform/linux/webkit_scheme.hpp"

#include <libsoup/soup.h>

#include <memory>
#include <string>

#include "platform/linux/glib_ptr.hpp"

namespace deskhost::gtk {

scheme_request to_scheme_request(WebKitURISchemeRequest* request) {
    scheme_request out;
    const char* uri = webkit_uri_scheme_request_get_uri(request);
    out.uri = uri != nullptr ? uri : "";
    const char* method = webkit_uri_scheme_request_get_http_method(request);
    out.method = method != nullptr ? method : "GET";
    if (SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request)) {
        soup_message_headers_foreach(
            headers,
            [](const char* name, const char* value, gpointer data) {
                static_cast<header_list*>(data)->emplace_back(name, value);
            },
            &out.headers);
    }
    return out;
}

namespace {

void finish(WebKitURISchemeRequest* request, scheme_response response) {
    // The stream takes the body as it is: a mebibyte of a response body is
    // not copied once more on the main loop.
    const auto size = static_cast<gint64>(response.body.size());
    auto* owned = new std::string(std::move(response.body));
    auto* bytes = g_bytes_new_with_free_func(
        owned->data(), owned->size(), [](gpointer data) { delete static_cast<std::string*>(data); }, owned);
    auto stream = object_ptr<GInputStream>::adopt(g_memory_input_stream_new_from_bytes(bytes));
    g_bytes_unref(bytes);
    auto answer = object_ptr<WebKitURISchemeResponse>::adopt(webkit_uri_scheme_response_new(stream.get(), size));
    webkit_uri_scheme_response_set_status(answer.get(), static_cast<guint>(response.status),
                                          response.status_text.c_str());
    // The header set replaces everything WebKit would add, the content type
    // included, so Content-Type must be among the headers; it is also set on
    // the response so the engine's own sniffing agrees.
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    for (const auto& [name, value] : response.headers) {
        soup_message_headers_append(headers, name.c_str(), value.c_str());
        if (g_ascii_strcasecmp(name.c_str(), "Content-Type") == 0) {
            webkit_uri_scheme_response_set_content_type(answer.get(), value.c_str());
        }
    }
    webkit_uri_scheme_response_set_http_headers(answer.get(), headers);  // takes ownership
    webkit_uri_scheme_request_finish_with_response(request, answer.get());
}

struct request_ref {
    explicit request_ref(WebKitURISchemeRequest* r) : request(WEBKIT_URI_SCHEME_REQUEST(g_object_ref(r))) {}
    request_ref(const request_ref&) = delete;
    request_ref& operator=(const request_ref&) = delete;
    ~request_ref() { g_object_unref(request); }
    WebKitURISchemeRequest* request;
};

}  // namespace

scheme_responder make_webkit_responder(WebKitURISchemeRequest* request, main_dispatcher& main) {
    // WebKit's request may only be released on the main thread; the responder's
    // last copy can go away on the worker that answered, so the release is
    // always posted back.
    std::shared_ptr<request_ref> held(new request_ref(request),
                                      [&main](request_ref* done) { main.post([done] { delete done; }); });
    return scheme_responder([held, &main](scheme_response response) {
        main.post([held, response = std::move(response)]() mutable { finish(held->request, std::move(response)); });
    });
}

namespace {

struct scheme_binding {
    scheme_handler handler;
    main_dispatcher* main;
    scheme_page_resolver page_of;
};

void on_scheme_request(WebKitURISchemeRequest* request, gpointer data) {
    auto* binding = static_cast<scheme_binding*>(data);
    scheme_request plain = to_scheme_request(request);
    if (binding->page_of) {
        plain.page = binding->page_of(request);
    }
    binding->handler(plain, make_webkit_responder(request, *binding->main));
}

}  // namespace

void register_webkit_scheme(WebKitWebContext* context, const char* scheme, scheme_handler handler,
                            main_dispatcher& main, scheme_page_resolver page_of) {
    auto* binding = new scheme_binding{std::move(handler), &main, std::move(page_of)};
    webkit_web_context_register_uri_scheme(context, scheme, on_scheme_request, binding,
                                           [](gpointer data) { delete static_cast<scheme_binding*>(data); });
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
    webkit_security_manager_register_uri_scheme_as_secure(security, scheme);
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme);
}

}  // namespace deskhost::gtk
