#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "framework/invoke_router.hpp"
#include "support/error.hpp"

namespace deskhost {

// The line `webview_log` writes: "[webview:{level}] {message}\n", level and
// message with their control characters escaped (see escape_for_log), so one
// call is always exactly one line.
[[nodiscard]] std::string webview_log_line(std::string_view level, std::string_view message);

// Where log lines go: the host's log (support/host_log) in the product.
using log_line_sink = std::function<void(std::string_view line)>;

// The computer's host name as text; bytes that are not valid UTF-8 become U+FFFD.
[[nodiscard]] std::string host_name();

// Reads "distribution.json" from the resource directory, unchanged. The error
// message is the rejection text the page receives.
[[nodiscard]] result<std::string> read_distribution(const result<std::filesystem::path>& resource_dir);

// Registers `host_name`, `webview_log` and `read_distribution`. `log` takes
// each `webview_log` line; it never fails the page's call.
void register_host_commands(invoke_router& router, result<std::filesystem::path> resource_dir, log_line_sink log);

}  // namespace deskhost
