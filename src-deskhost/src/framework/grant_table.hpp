#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

namespace deskhost {

// Which invoke commands each window may call. Commands are named
// "plugin:{plugin}|{operation}" for services and by their bare name for the
// application's own commands, which are always allowed.
class grant_table {
public:
    grant_table() = default;
    grant_table(std::map<std::string, std::set<std::string, std::less<>>, std::less<>> per_window,
                std::set<std::string, std::less<>> always_allowed);

    [[nodiscard]] bool allows(std::string_view window, std::string_view command) const;
    // The commands granted to `window` by name (the always-allowed ones excluded).
    [[nodiscard]] std::set<std::string, std::less<>> granted(std::string_view window) const;

private:
    std::map<std::string, std::set<std::string, std::less<>>, std::less<>> m_per_window;
    std::set<std::string, std::less<>> m_always_allowed;
};

}  // namespace deskhost
