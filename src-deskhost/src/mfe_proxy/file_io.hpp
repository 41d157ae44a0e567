#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "support/error.hpp"

namespace deskhost::mfe_proxy {

// Small POSIX file operations with the OS's error text in the error value.

// Creates `path` (which must not exist), writes `bytes` and flushes them to
// the disk before returning. On failure the file is removed again.
[[nodiscard]] result<void> write_new_file_durably(const std::filesystem::path& path, std::string_view bytes);

// Reads a whole file, refusing files larger than `max_bytes`.
[[nodiscard]] result<std::string> read_whole_file(const std::filesystem::path& path, std::size_t max_bytes);

// Renames `from` over `to` (atomic on one file system).
[[nodiscard]] result<void> replace_file(const std::filesystem::path& from, const std::filesystem::path& to);

// Flushes a folder's entries (renames in it) to the disk.
[[nodiscard]] result<void> sync_folder(const std::filesystem::path& folder);

}  // namespace deskhost::mfe_proxy
