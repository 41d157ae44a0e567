#pragma once

#include <filesystem>

#include <sys/types.h>

#include "support/error.hpp"

namespace deskhost {

// What the station keeps on disk (databases, the vault, the proxy's copies)
// is its user's alone: files and folders it creates are closed to the other
// users of the machine.

// Permission bits of a file only its owner may read and write.
inline constexpr mode_t owner_only_file_mode = 0600;
// Permission bits of a folder only its owner may list and enter.
inline constexpr mode_t owner_only_folder_mode = 0700;

// Creates `folder` and its missing parents, each new one owner-only; folders
// that exist keep their mode. Errors name the folder and carry the system's
// error number as their code.
[[nodiscard]] result<void> create_owner_only_folders(const std::filesystem::path& folder);

// Creates an empty owner-only file at `path` unless a file is already there,
// which is left as it is; a symbolic link at the name is refused. For files a
// library then opens and fills (SQLite gives a database's journal and WAL
// files the database's own mode).
[[nodiscard]] result<void> create_owner_only_file(const std::filesystem::path& path);

}  // namespace deskhost
