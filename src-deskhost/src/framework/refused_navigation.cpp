/*
 * Builds the log line for a refused navigation, cutting the target down to its origin before
 * escaping it.
 */
#include "framework/refused_navigation.hpp"

#include "support/log_text.hpp"

namespace deskhost {

namespace {

// "scheme://host:port" or "scheme:"; empty when the target names no scheme.
std::string origin_of(std::string_view target) {
    const std::size_t colon = target.find(':');
    if (colon == std::string_view::npos) {
        return {};
    }
    std::string origin(target.substr(0, colon + 1));
    const std::string_view rest = target.substr(colon + 1);
    if (!rest.starts_with("//")) {
        return origin;
    }
    // For "//host:8080/x" the slash is at 11, so nine characters are taken: "host:8080". With no
    // delimiter the count is still huge and substr stops at the end.
    std::string_view authority = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
    // Searching from the right drops all of "a@b@" from "a@b@host".
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
        authority.remove_prefix(at + 1);
    }
    return origin.append("//").append(authority);
}

}  // namespace

std::string refused_navigation_line(std::string_view target) {
    std::string line = "[navigation] refused ";
    line.append(escape_for_log(origin_of(target))).append("\n");
    return line;
}

}  // namespace deskhost
