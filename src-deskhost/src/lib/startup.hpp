#pragma once

#include <span>

#include "framework/platform_runner.hpp"
#include "lib/host_config.hpp"

namespace deskhost {

// Program entry, in the host's fixed order: single-instance guard, HTTP,
// deep links, SQL, setup hook, the mfeproxy scheme, the host's commands; then
// the configuration context on its own thread, the application, and the loop.
// Returns the process exit status.
int run_station(platform_runner& platform, int argc, char** argv, std::span<const embedded_asset> assets);

// Splits the command line: the arguments after the program path, minus the
// development-only "--automation" flag (only recognised in builds that have it).
[[nodiscard]] launch_options parse_launch(std::span<char* const> argv, bool automation_available);

// Builds the configuration and embedded-file context on a thread with an
// 8 MiB stack, as the compiled configuration is assembled by one large routine.
[[nodiscard]] result<app_context> build_context_on_large_stack(const host_config& config,
                                                               std::span<const embedded_asset> assets);

// The exit status of a start-up that cannot go on.
inline constexpr int fatal_exit_status = 101;

}  // namespace deskhost
