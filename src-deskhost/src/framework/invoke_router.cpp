#include "framework/invoke_router.hpp"

#include <exception>
#include <utility>

namespace deskhost {

invoke_router::invoke_router(grant_table grants) : m_grants(std::move(grants)) {}

void invoke_router::add(std::string command, invoke_handler handler) {
    m_handlers.insert_or_assign(std::move(command), std::move(handler));
}

bool invoke_router::has(std::string_view command) const {
    return m_handlers.contains(command);
}

std::string invoke_router::unknown_command_message(std::string_view command) {
    std::string message = "command ";
    message.append(command).append(" not found");
    return message;
}

std::string invoke_router::not_allowed_message(std::string_view command, std::string_view window) {
    std::string message(command);
    message.append(" not allowed on window \"").append(window).append("\"");
    return message;
}

bool invoke_router::has_plugin_of(std::string_view command) const {
    const auto bar = command.find('|');
    if (!command.starts_with("plugin:") || bar == std::string_view::npos) {
        return false;
    }
    const std::string_view prefix = command.substr(0, bar + 1);
    auto it = m_handlers.lower_bound(prefix);
    return it != m_handlers.end() && std::string_view(it->first).starts_with(prefix);
}

void invoke_router::dispatch(const invoke_call& call, const invoke_responder& responder) const {
    auto handler = m_handlers.find(call.command);
    const bool granted = m_grants.allows(call.window, call.command);
    if (handler == m_handlers.end()) {
        // An operation of a service the host has, but that this window was not
        // granted, is refused as such; it does not matter whether it exists.
        if (granted) {
            // The window may call it, but this build has nothing behind it
            // (trays, menus, images on this platform): say so plainly.
            responder.reject(call.command + " is not supported on this platform");
        } else if (has_plugin_of(call.command)) {
            responder.reject(not_allowed_message(call.command, call.window));
        } else {
            responder.reject(unknown_command_message(call.command));
        }
        return;
    }
    if (!granted) {
        responder.reject(not_allowed_message(call.command, call.window));
        return;
    }
    // A handler that throws (a bug, or an allocation failure) must not take the
    // host down with it: the page gets a rejection and the loop goes on.
    try {
        handler->second(call, responder);
    } catch (const std::exception& ex) {
        responder.reject(std::string("internal error in ") + call.command + ": " + ex.what());
    }
}

}  // namespace deskhost
