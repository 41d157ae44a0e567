#include "platform/linux/webkit_ipc.hpp"

#include <memory>

#include "framework/app_origin.hpp"
#include "framework/invoke_message.hpp"
#include "framework/page_bridge.hpp"
#include "platform/linux/glib_ptr.hpp"

namespace deskhost::gtk {

namespace {

// Serialises a reply envelope. ensure_ascii keeps the text plain ASCII, so it
// is safe both as a JSON document and as a JavaScript expression.
std::string envelope(bool ok, const nlohmann::json& value) {
    nlohmann::json out =
        ok ? nlohmann::json{{"ok", true}, {"value", value}} : nlohmann::json{{"ok", false}, {"error", value}};
    return out.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
}

struct pending_reply {
    WebKitScriptMessageReply* reply;
    JSCContext* context;
    pending_reply(WebKitScriptMessageReply* r, JSCContext* c)
        : reply(webkit_script_message_reply_ref(r)), context(JSC_CONTEXT(g_object_ref(c))) {}
    pending_reply(const pending_reply&) = delete;
    pending_reply& operator=(const pending_reply&) = delete;
    ~pending_reply() {
        webkit_script_message_reply_unref(reply);
        g_object_unref(context);
    }
    void send(const std::string& text) const {
        auto value = object_ptr<JSCValue>::adopt(jsc_value_new_string(context, text.c_str()));
        webkit_script_message_reply_return_value(reply, value.get());
    }
};

}  // namespace

webkit_ipc::webkit_ipc(std::string window_label, std::string app_origin, invoke_router& router, main_dispatcher& main)
    : m_window(std::move(window_label)), m_origin(std::move(app_origin)), m_router(router), m_main(main) {}

void webkit_ipc::attach(WebKitUserContentManager* manager, WebKitWebView* view) {
    m_view = view;
    const std::string script(page_bridge_script());
    auto* user_script = webkit_user_script_new(script.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(manager, user_script);
    webkit_user_script_unref(user_script);
    webkit_user_content_manager_register_script_message_handler_with_reply(manager, page_bridge_channel, nullptr);
    const std::string signal = std::string("script-message-with-reply-received::") + page_bridge_channel;
    g_signal_connect(manager, signal.c_str(), G_CALLBACK(&webkit_ipc::on_message), this);
}

gboolean webkit_ipc::on_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                                gpointer self) {
    static_cast<webkit_ipc*>(self)->handle_message(value, reply);
    return TRUE;
}

bool webkit_ipc::sent_by_app_page() const {
    // Only the shell's own page may reach the host. The view never navigates
    // elsewhere, but a check here costs nothing and closes the door for good.
    const char* uri = webkit_web_view_get_uri(m_view);
    if (uri == nullptr) {
        return false;
    }
    return is_app_address(uri, m_origin);
}

void webkit_ipc::handle_message(JSCValue* value, WebKitScriptMessageReply* reply) {
    // The reply and its JavaScriptCore context may only be touched on the main
    // thread, but the last reference can be dropped anywhere: by the worker
    // that answered, or with the responder's last copy. Releasing them there
    // crashed inside JavaScriptCore, so the release is always posted back.
    std::shared_ptr<pending_reply> pending(
        new pending_reply(reply, jsc_value_get_context(value)),
        [&main = m_main](pending_reply* done) { main.post([done] { delete done; }); });
    if (!sent_by_app_page()) {
        pending->send(envelope(false, "the host channel is only open to the application's own page"));
        return;
    }
    invoke_call call;
    call.window = m_window;
    {
        gchar_ptr text(jsc_value_is_string(value) ? jsc_value_to_string(value) : nullptr);
        auto message = parse_invoke_message(text ? std::string_view(text.get()) : std::string_view());
        if (!message) {
            pending->send(envelope(false, message.error().message));
            return;
        }
        call.command = std::move(message->command);
        call.args = std::move(message->args);
    }
    invoke_responder responder([pending, &main = m_main](bool ok, const nlohmann::json& answer) {
        main.post([pending, text = envelope(ok, answer)] { pending->send(text); });
    });
    m_router.dispatch(call, responder);
}

void webkit_ipc::deliver_event(const std::string& event, const nlohmann::json& payload,
                               const std::set<std::int64_t>& handlers) {
    if (m_view == nullptr) {
        return;
    }
    const nlohmann::json message{{"event", event}, {"payload", payload}, {"handlers", handlers}};
    // The payload goes in as a JSON literal (ASCII-only, so no line
    // terminators or quotes can break out of it), never as spliced text.
    const std::string script = "window.__DESKHOST_IPC__ && window.__DESKHOST_IPC__.deliver(" +
                               message.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace) + ");";
    webkit_web_view_evaluate_javascript(m_view, script.c_str(), static_cast<gssize>(script.size()), nullptr, nullptr,
                                        nullptr, nullptr, nullptr);
}

}  // namespace deskhost::gtk
