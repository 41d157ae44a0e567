#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace deskhost {

// Host-to-page events. Pages subscribe through the "plugin:event|listen"
// command with a handler id of their own; `emit` delivers the payload to every
// window that has at least one listener for the event, naming the handler ids.
// `emit` may be called from any thread; delivery goes through the sink, which
// the platform binds to the main loop.
class event_hub {
public:
    using delivery = std::function<void(const std::string& window, const std::string& event,
                                        const nlohmann::json& payload, const std::set<std::int64_t>& handlers)>;

    void set_delivery(delivery deliver);

    // Called with the window's label when its page ends.
    using page_end_observer = std::function<void(const std::string& window)>;

    void listen(std::string_view window, std::string_view event, std::int64_t handler);
    void unlisten(std::string_view window, std::string_view event, std::int64_t handler);
    // The page of a window ended (reloaded, navigated away, closed): its
    // listeners are forgotten and every page-end observer is told, so that
    // services drop what the page left running (its HTTP requests).
    void end_page(std::string_view window);
    // Observers are kept for the life of the hub; one whose service is gone
    // must do nothing (hold the service weakly).
    void on_page_ended(page_end_observer observer);

    // Returns how many windows the event was delivered to.
    std::size_t emit(std::string_view event, const nlohmann::json& payload);
    std::size_t emit_to(std::string_view window, std::string_view event, const nlohmann::json& payload);

private:
    std::size_t deliver_matching(std::string_view only_window, std::string_view event, const nlohmann::json& payload);

    std::mutex m_mutex;
    delivery m_deliver;
    std::vector<page_end_observer> m_page_end_observers;
    // window → event → handler ids
    std::map<std::string, std::map<std::string, std::set<std::int64_t>, std::less<>>, std::less<>> m_listeners;
};

}  // namespace deskhost
