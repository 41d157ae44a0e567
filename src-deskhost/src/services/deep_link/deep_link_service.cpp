/*
 * Keeps the latest deep link under a mutex and offers it to the page in two ways: a command that
 * asks for the current link, and an event when a later launch brings one. Both launch paths filter
 * their arguments through the same scheme list.
 */
#include "services/deep_link/deep_link_service.hpp"

#include <utility>

#include "services/deep_link/deep_link_args.hpp"

namespace deskhost {

deep_link_service::deep_link_service(std::vector<std::string> schemes, event_hub& events)
    : m_schemes(std::move(schemes)), m_events(events) {}

void deep_link_service::set_start_args(const std::vector<std::string>& args) {
    auto link = deep_link_from_args(args, m_schemes);
    std::lock_guard lock(m_mutex);
    // A start without a link clears the current one, and no event is sent here.
    m_current = std::move(link);
}

void deep_link_service::handle_second_launch(const std::vector<std::string>& args) {
    auto link = deep_link_from_args(args, m_schemes);
    if (!link) {
        return;
    }
    {
        // The lock ends before the emit, so a listener that calls current() cannot deadlock on
        // this mutex.
        std::lock_guard lock(m_mutex);
        m_current = link;
    }
    m_events.emit(deep_link_event, nlohmann::json::array({*link}));
}

std::optional<std::vector<std::string>> deep_link_service::current() const {
    std::lock_guard lock(m_mutex);
    if (!m_current) {
        return std::nullopt;
    }
    return std::vector<std::string>{*m_current};
}

void deep_link_service::register_commands(invoke_router& router) {
    router.add("plugin:deep-link|get_current", [this](const invoke_call&, const invoke_responder& responder) {
        auto links = current();
        responder.resolve(links ? nlohmann::json(*links) : nlohmann::json(nullptr));
    });
}

}  // namespace deskhost
