/*
 * Decides whether a window may call a command by looking first in a set shared by all windows,
 * then in the window's own set.
 */
#include "framework/grant_table.hpp"

#include <utility>

namespace deskhost {

grant_table::grant_table(std::map<std::string, std::set<std::string, std::less<>>, std::less<>> per_window,
                         std::set<std::string, std::less<>> always_allowed)
    : m_per_window(std::move(per_window)), m_always_allowed(std::move(always_allowed)) {}

bool grant_table::allows(std::string_view window, std::string_view command) const {
    if (m_always_allowed.contains(command)) {
        return true;
    }
    // A label with no entry is granted nothing beyond the shared set, so an unknown window is
    // refused.
    auto granted = m_per_window.find(window);
    return granted != m_per_window.end() && granted->second.contains(command);
}

std::set<std::string, std::less<>> grant_table::granted(std::string_view window) const {
    auto found = m_per_window.find(window);
    return found == m_per_window.end() ? std::set<std::string, std::less<>>{} : found->second;
}

}  // namespace deskhost
