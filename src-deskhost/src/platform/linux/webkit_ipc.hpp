#pragma once

#include <string>

#include <webkit2/webkit2.h>

#include "framework/event_hub.hpp"
#include "framework/invoke_router.hpp"
#include "framework/main_dispatcher.hpp"

namespace deskhost::gtk {

// Connects one window's web view to the invoke router and the event hub:
// script messages from the page become invoke calls, answers go back as
// reply envelopes, and events are handed to the page's bridge.
class webkit_ipc {
public:
    webkit_ipc(std::string window_label, std::string app_origin, invoke_router& router, main_dispatcher& main);

    // Registers the message channel and injects the page bridge.
    void attach(WebKitUserContentManager* manager, WebKitWebView* view);

    // Hands one event to the page (main thread).
    void deliver_event(const std::string& event, const nlohmann::json& payload, const std::set<std::int64_t>& handlers);

private:
    static gboolean on_message(WebKitUserContentManager* manager, JSCValue* value, WebKitScriptMessageReply* reply,
                               gpointer self);
    void handle_message(JSCValue* value, WebKitScriptMessageReply* reply);
    [[nodiscard]] bool sent_by_app_page() const;

    std::string m_window;
    std::string m_origin;
    invoke_router& m_router;
    main_dispatcher& m_main;
    WebKitWebView* m_view = nullptr;
};

}  // namespace deskhost::gtk
