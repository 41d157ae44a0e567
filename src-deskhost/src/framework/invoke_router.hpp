#pragma once

#include <map>
#include <string>
#include <string_view>

#include "framework/grant_table.hpp"
#include "framework/invoke.hpp"

namespace deskhost {

// Routes invoke calls from pages to their handlers. Every call is checked
// against the grant table of its window before any handler sees it.
class invoke_router {
public:
    explicit invoke_router(grant_table grants);

    // Registers `handler` under `command`; a second registration replaces the first.
    void add(std::string command, invoke_handler handler);
    [[nodiscard]] bool has(std::string_view command) const;

    // Ungranted commands are rejected with the not-allowed error (an unknown
    // operation of a known service counts as ungranted), granted ones with no
    // handler as not supported on this platform, other unknown ones with the
    // unknown-command error; handlers run on the calling thread.
    void dispatch(const invoke_call& call, const invoke_responder& responder) const;

    [[nodiscard]] static std::string unknown_command_message(std::string_view command);
    [[nodiscard]] static std::string not_allowed_message(std::string_view command, std::string_view window);

private:
    // Whether some command of the same "plugin:{name}|" service is registered.
    [[nodiscard]] bool has_plugin_of(std::string_view command) const;

    grant_table m_grants;
    std::map<std::string, invoke_handler, std::less<>> m_handlers;
};

}  // namespace deskhost
