/*
 * Connects each service to the router, runtime and settings it needs, so that the hooks in
 * run_station stay short. make_station_network has to succeed first: its allow-list and session go
 * to both the HTTP service and the mfeproxy handler, which thus follow the same rules. The other
 * functions pass on what the hooks give them.
 */
#include "lib/station_services.hpp"

#include "mfe_proxy/mfe_proxy.hpp"
#include "services/app_window/app_window_service.hpp"
#include "services/http/http_service.hpp"
#include "services/paths/path_service.hpp"
#include "services/sql/sql_service.hpp"
#include "services/vault/vault_service.hpp"

namespace deskhost {

result<station_network> make_station_network(const host_config& config) {
    // The list is created before the session, and the first failure is returned, so a caller never
    // holds a network with only one of the two.
    auto allowed = net::allow_list::create(config.allowed_domains);
    if (!allowed) {
        return fail(allowed.error());
    }
    auto session = net::net_session::create(net::tls_settings{config.extra_ca_file, std::nullopt});
    if (!session) {
        return fail(session.error());
    }
    return station_network{std::move(*allowed), std::move(*session)};
}

scheme_handler register_station_http(invoke_router& router, host_runtime& runtime, const station_network& network) {
    return register_http_service(router, runtime, {network.allowed, network.session, {}});
}

void register_station_sql(invoke_router& router, host_runtime& runtime) {
    register_sql_service(router, runtime);
}

void register_station_paths(invoke_router& router, host_runtime& runtime) {
    register_path_service(router, runtime);
}

void register_station_window(app& application, const host_config& config) {
    // The window exists only once the loop runs, so its operations are
    // registered from the setup hook, before the page can call them.
    if (window_ops* window = application.window()) {
        // Without a window the operations stay unregistered and setup continues without an error.
        register_app_window_service(application.router(), application.runtime(), *window, config.identity);
    }
}

result<void> register_station_vault(invoke_router& router, host_runtime& runtime,
                                    const std::filesystem::path& salt_path) {
    // The outcome is returned unchanged and becomes the result of the setup hook.
    return register_vault_service(router, runtime, salt_path);
}

scheme_handler make_station_mfe_proxy(host_runtime& runtime, const station_network& network) {
    return mfe_proxy::make_mfe_proxy_handler({network.allowed, runtime.dirs.cache, network.session, {}}, runtime);
}

}  // namespace deskhost
