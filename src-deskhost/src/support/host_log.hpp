#pragma once

#include <cstdio>
#include <filesystem>
#include <string_view>

#include "support/error.hpp"

namespace deskhost {

// The host's log: every line it writes (its own and the page's) goes through
// here. Lines go to the standard output or error as they always have, and,
// once the station keeps a log file, to that file too: a station started from
// the desktop menu has no terminal. Lines are escaped by their writers
// (support/log_text) before they get here, so the file holds what the
// terminal would have shown and nothing more.

enum class log_stream { out, err };

// The kept log file's name, in the per-user log folder ($XDG_STATE_HOME/{identifier}/logs).
inline constexpr std::string_view host_log_file_name = "host.log";

// Size bound of the kept log file; one previous file is kept beside it.
inline constexpr std::size_t host_log_file_bytes = std::size_t{4} * 1024 * 1024;

// Writes `line` (which ends in a line break) to `out` and flushes it. A closed
// reader or a full disk is ignored (SIGPIPE is ignored process-wide): logging
// never stops the station.
void write_log_line(std::FILE* out, std::string_view line);

// Writes `line` to the standard output or error and to the kept file, if any.
// Safe from any thread; lines are never interleaved in the file.
void write_host_log(log_stream stream, std::string_view line);

// From now on, keeps every host log line in `folder`/`name` as well (folder
// created owner-only, file rotated at host_log_file_bytes).
[[nodiscard]] result<void> keep_host_log_in(const std::filesystem::path& folder, std::string_view name);

}  // namespace deskhost
