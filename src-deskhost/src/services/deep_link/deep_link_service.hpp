#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "framework/event_hub.hpp"
#include "framework/invoke_router.hpp"

namespace deskhost {

inline constexpr const char* deep_link_event = "deep-link://new-url";

// Remembers the link this process was started with and hands links of later
// launches to the page. Runs on the main thread.
class deep_link_service {
public:
    deep_link_service(std::vector<std::string> schemes, event_hub& events);

    // The arguments of this process's own start (program path excluded).
    void set_start_args(const std::vector<std::string>& args);
    // The arguments a second launch handed over: when they carry a link it
    // becomes current and is emitted once as a one-element list.
    void handle_second_launch(const std::vector<std::string>& args);

    // The current link as a list, or nothing.
    [[nodiscard]] std::optional<std::vector<std::string>> current() const;
    [[nodiscard]] const std::vector<std::string>& schemes() const { return m_schemes; }

    // "plugin:deep-link|get_current".
    void register_commands(invoke_router& router);

private:
    std::vector<std::string> m_schemes;
    event_hub& m_events;
    mutable std::mutex m_mutex;
    std::optional<std::string> m_current;
};

}  // namespace deskhost
