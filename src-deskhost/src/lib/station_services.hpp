#pragma once

#include <filesystem>
#include <memory>

#include "framework/app.hpp"
#include "framework/invoke_router.hpp"
#include "framework/scheme.hpp"
#include "lib/host_config.hpp"
#include "net/allow_list.hpp"
#include "net/net_session.hpp"

namespace deskhost {

// What the network users of the host share: the allow-list of the compiled
// base domains and one TLS session (system store plus, in development and
// test builds, the extra CA).
struct station_network {
    net::allow_list allowed;
    std::shared_ptr<const net::net_session> session;
};

// Fails when the compiled domains are not plain domains or the extra CA of a
// development build cannot be read: both are build mistakes.
[[nodiscard]] result<station_network> make_station_network(const host_config& config);

// The station's wiring of the host services to its configuration: one
// function per start-up step, so the start-up order reads as a list.
// Answers the handler of the scheme the page reads response bodies through.
[[nodiscard]] scheme_handler register_station_http(invoke_router& router, host_runtime& runtime,
                                                   const station_network& network);
void register_station_sql(invoke_router& router, host_runtime& runtime);
void register_station_paths(invoke_router& router, host_runtime& runtime);
void register_station_window(app& application, const host_config& config);
[[nodiscard]] result<void> register_station_vault(invoke_router& router, host_runtime& runtime,
                                                  const std::filesystem::path& salt_path);
[[nodiscard]] scheme_handler make_station_mfe_proxy(host_runtime& runtime, const station_network& network);

}  // namespace deskhost
