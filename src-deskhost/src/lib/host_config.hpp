#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "framework/app.hpp"
#include "framework/app_identity.hpp"
#include "framework/csp.hpp"
#include "framework/grant_table.hpp"
#include "lib/build_kind.hpp"

namespace deskhost {

// Everything that fixes how the host presents the shell, compiled in. A
// different customer's build is a different build with other values here.
struct host_config {
    app_identity identity;
    app_window_spec window;
    content_security_policy csp;
    std::vector<std::string> deep_link_schemes;
    grant_table grants;
    // Base domains of the code allow-list and of the HTTP service scope.
    std::vector<std::string> allowed_domains;
    // Extra CA trusted by development and test builds; never set in release.
    std::optional<std::filesystem::path> extra_ca_file;
    // The development back end's certificate, accepted by the web view for its
    // names; never set in release.
    std::optional<webview_certificate_exception> webview_dev_certificate;
    bool automation_available = false;
};

// The application's own commands, always allowed on every window.
inline constexpr const char* command_host_name = "host_name";
inline constexpr const char* command_webview_log = "webview_log";
inline constexpr const char* command_read_distribution = "read_distribution";

[[nodiscard]] host_config make_host_config();

// The web view's policy. Only a development build lets the page reach the
// web development server's sockets.
[[nodiscard]] content_security_policy station_csp(build_kind kind);

// Splits the ";"-separated domain list of the build settings, dropping empties
// and lower-casing each entry.
[[nodiscard]] std::vector<std::string> parse_domain_list(std::string_view list);

}  // namespace deskhost
