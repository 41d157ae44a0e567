// The floor of the start-up benchmark: the least a GTK 3 + WebKitGTK program
// must do to show the shell's page the way the host shows it. One 1280×800
// window, one web view, the page's files read from a folder (uncompressed) and
// served under app://localhost through a secure custom scheme with the host's
// Content-Security-Policy, and a "bench" message handler through which the
// page's probe reports its first paint. No bridge, no services, no single
// instance, no embedded table: whatever the host spends beyond this is its own.
//
//   bare_webview <page folder>
//
// Prints "[webview:<level>] <message>" for every message the page posts.

#include <gtk/gtk.h>
#include <libsoup/soup.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace {

constexpr const char* app_scheme = "app";
constexpr const char* start_uri = "app://localhost/index.html";
constexpr std::string_view nonce_placeholder = "__DESKHOST_STYLE_NONCE__";
// Fixed: the floor has no reason to draw a fresh nonce per answer.
constexpr std::string_view style_nonce = "YmFyZS13ZWJ2aWV3LW5vbmNl";

// The host's policy, directive for directive, minus the hash of the host's
// injected bridge (the bare window injects nothing).
std::string content_security_policy() {
    std::string policy =
        "connect-src 'self' https: ipc: http://ipc.localhost mfeproxy: ws://localhost:3100 ws://127.0.0.1:3100; "
        "default-src 'self'; font-src 'self' https: data:; img-src 'self' https: data: blob:; "
        "script-src 'self' mfeproxy:; style-src 'self' 'nonce-";
    policy.append(style_nonce).append("'; worker-src 'self' blob:");
    return policy;
}

struct g_free_deleter {
    void operator()(gpointer p) const { g_free(p); }
};
using gchar_ptr = std::unique_ptr<gchar, g_free_deleter>;

struct g_object_deleter {
    void operator()(gpointer p) const { g_object_unref(p); }
};
template <typename T>
using object_ptr = std::unique_ptr<T, g_object_deleter>;

struct page_folder {
    std::string root;
    std::string policy;
};

const char* content_type_for(std::string_view path) {
    if (path.ends_with(".html")) {
        return "text/html; charset=utf-8";
    }
    if (path.ends_with(".js")) {
        return "text/javascript; charset=utf-8";
    }
    if (path.ends_with(".css")) {
        return "text/css; charset=utf-8";
    }
    if (path.ends_with(".json")) {
        return "application/json";
    }
    return "application/octet-stream";
}

// The request path without query or fragment; "/" and unknown paths get the
// page, like the host's in-app routes. ".." never leaves the folder.
std::string file_path_for(const page_folder& folder, std::string_view uri) {
    if (const auto scheme_end = uri.find("://"); scheme_end != std::string_view::npos) {
        uri.remove_prefix(scheme_end + 3);
    }
    const auto slash = uri.find('/');
    uri = slash == std::string_view::npos ? std::string_view() : uri.substr(slash);
    uri = uri.substr(0, uri.find_first_of("?#"));
    gchar_ptr path(g_uri_unescape_segment(uri.data(), uri.data() + uri.size(), nullptr));
    const std::string_view rest = path ? std::string_view(path.get()) : std::string_view();
    if (rest.empty() || rest == "/" || rest.find("..") != std::string_view::npos) {
        return folder.root + "/index.html";
    }
    std::string candidate = folder.root + std::string(rest);
    if (g_file_test(candidate.c_str(), G_FILE_TEST_IS_REGULAR) == FALSE) {
        return folder.root + "/index.html";
    }
    return candidate;
}

void answer_error(WebKitURISchemeRequest* request, const std::string& message) {
    GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, message.c_str());
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
}

void on_app_request(WebKitURISchemeRequest* request, gpointer data) {
    const auto& folder = *static_cast<const page_folder*>(data);
    const char* uri = webkit_uri_scheme_request_get_uri(request);
    const std::string file = file_path_for(folder, uri != nullptr ? uri : "");
    gchar* raw = nullptr;
    gsize length = 0;
    if (g_file_get_contents(file.c_str(), &raw, &length, nullptr) == FALSE) {
        answer_error(request, "cannot read " + file);
        return;
    }
    std::string body(raw, length);
    g_free(raw);
    const char* type = content_type_for(file);
    if (std::string_view(type).starts_with("text/html")) {
        if (auto at = body.find(nonce_placeholder); at != std::string::npos) {
            body.replace(at, nonce_placeholder.size(), style_nonce);
        }
    }
    // The body moves into the GBytes the input stream reads from: no copy.
    auto* text = new std::string(std::move(body));
    GBytes* payload = g_bytes_new_with_free_func(
        text->data(), text->size(), [](gpointer p) { delete static_cast<std::string*>(p); }, text);
    object_ptr<GInputStream> stream(g_memory_input_stream_new_from_bytes(payload));
    object_ptr<WebKitURISchemeResponse> response(
        webkit_uri_scheme_response_new(stream.get(), static_cast<gint64>(g_bytes_get_size(payload))));
    g_bytes_unref(payload);
    webkit_uri_scheme_response_set_content_type(response.get(), type);
    // The header set replaces WebKit's own, Content-Type included.
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    soup_message_headers_append(headers, "Content-Type", type);
    soup_message_headers_append(headers, "Content-Security-Policy", folder.policy.c_str());
    webkit_uri_scheme_response_set_http_headers(response.get(), headers);
    webkit_uri_scheme_request_finish_with_response(request, response.get());
}

// Prints what the page's probe posts: an object {level, message}.
void on_bench_message(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer) {
    JSCValue* value = webkit_javascript_result_get_js_value(result);
    if (!jsc_value_is_object(value)) {
        return;
    }
    object_ptr<JSCValue> level(jsc_value_object_get_property(value, "level"));
    object_ptr<JSCValue> message(jsc_value_object_get_property(value, "message"));
    gchar_ptr level_text(jsc_value_to_string(level.get()));
    gchar_ptr message_text(jsc_value_to_string(message.get()));
    std::printf("[webview:%s] %s\n", level_text.get(), message_text.get());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <page folder>\n", argv[0]);
        return 2;
    }
    page_folder folder{argv[1], content_security_policy()};
    const std::string index = folder.root + "/index.html";
    if (!g_file_test(index.c_str(), G_FILE_TEST_IS_REGULAR)) {
        std::fprintf(stderr, "no index.html in %s\n", folder.root.c_str());
        return 2;
    }
    gtk_init(&argc, &argv);

    WebKitWebContext* context = webkit_web_context_get_default();
    webkit_web_context_register_uri_scheme(context, app_scheme, on_app_request, &folder, nullptr);
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
    webkit_security_manager_register_uri_scheme_as_secure(security, app_scheme);
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, app_scheme);

    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "TORVANIS PDV");
    gtk_window_set_default_size(GTK_WINDOW(window), 1280, 800);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);

    auto* view = WEBKIT_WEB_VIEW(webkit_web_view_new());
    WebKitUserContentManager* manager = webkit_web_view_get_user_content_manager(view);
    g_signal_connect(manager, "script-message-received::bench", G_CALLBACK(on_bench_message), nullptr);
    webkit_user_content_manager_register_script_message_handler(manager, "bench");

    gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
    webkit_web_view_load_uri(view, start_uri);
    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}
