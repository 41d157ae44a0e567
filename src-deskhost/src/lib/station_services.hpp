#pragma once

#include <filesystem>

#include "framework/app.hpp"
#include "framework/invoke_router.hpp"
#include "framework/scheme.hpp"
#include "lib/host_config.hpp"

namespace deskhost {

// The station's wiring of the host services to its configuration: one
// function per start-up step, so the start-up order reads as a list.
void register_station_http(invoke_router& router, host_runtime& runtime, const host_config& config);
void register_station_sql(invoke_router& router, host_runtime& runtime);
void register_station_platform_facilities(invoke_router& router, host_runtime& runtime, app& application,
                                          const host_config& config);
[[nodiscard]] result<void> register_station_vault(invoke_router& router, host_runtime& runtime,
                                                  const std::filesystem::path& salt_path);
[[nodiscard]] scheme_handler make_station_mfe_proxy(host_runtime& runtime, const host_config& config);

}  // namespace deskhost
