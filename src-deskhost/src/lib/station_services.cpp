#include "lib/station_services.hpp"

namespace deskhost {

void register_station_http(invoke_router&, host_runtime&, const host_config&) {}

void register_station_sql(invoke_router&, host_runtime&) {}

void register_station_platform_facilities(invoke_router&, host_runtime&, app&, const host_config&) {}

result<void> register_station_vault(invoke_router&, host_runtime&, const std::filesystem::path&) {
    return {};
}

scheme_handler make_station_mfe_proxy(host_runtime&, const host_config&) {
    return [](const scheme_request&, const scheme_responder& responder) {
        responder.respond({503,
                           "Service Unavailable",
                           {{"Content-Type", "text/plain; charset=utf-8"}, {"Access-Control-Allow-Origin", "*"}},
                           "mfeproxy: unavailable in this build"});
    };
}

}  // namespace deskhost
